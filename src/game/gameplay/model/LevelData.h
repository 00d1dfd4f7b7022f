#pragma once
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

// The records of a sub-level's level file.
namespace Gameplay::Model {

// A Vector3 in the level file: {"x":..,"y":..,"z":..}.
struct Vector3Record {
    float x = 0, y = 0, z = 0;
    Vector3Record() = default;
    Vector3Record(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Engine::Vector3 ToVector3() const { return {x, y, z}; }
    ENGINE_JSON_RECORD(Vector3Record, x, y, z)
};

struct Tree {
    int Id = 0;
    float Health = 0;  // 0 or less: felled, only the stump shows
    ENGINE_JSON_RECORD(Tree, Id, Health)
};

// A felled trunk.
struct ChoppedTree {
    int OriginalTreeId = 0;
    float Health = 0;
    Vector3Record Position;
    Vector3Record Rotation;       // Euler degrees
    Vector3Record ModelPosition;  // the trunk model at the end of its fall
    Vector3Record ModelRotation;
    ENGINE_JSON_RECORD(ChoppedTree, OriginalTreeId, Health, Position, Rotation, ModelPosition, ModelRotation)
};

// A cut log; a carried one is saved at the point where it would be dropped.
struct TruncatedTree {
    int OriginalTreeId = 0;
    Vector3Record Position;
    Vector3Record Rotation;
    ENGINE_JSON_RECORD(TruncatedTree, OriginalTreeId, Position, Rotation)
};

struct LogStorage {
    int Id = 0;
    int LogsStored = 0;
    // The value of the log being processed at the save; it counts as stored on reload.
    int LogsProcessing = 0;
    ENGINE_JSON_RECORD(LogStorage, Id, LogsStored, LogsProcessing)
};

// The level file's root record.
struct Level {
    std::string Id;
    std::vector<Tree> Trees;
    std::vector<ChoppedTree> ChoppedTrees;
    std::vector<TruncatedTree> TruncatedTrees;
    std::vector<LogStorage> Storages;
    ENGINE_JSON_RECORD(Level, Id, Trees, ChoppedTrees, TruncatedTrees, Storages)
};

}  // namespace Gameplay::Model
