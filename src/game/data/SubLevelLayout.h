#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"

#include <string>
#include <vector>

namespace Data {

// A kind of tree: its name and the values every tree of the kind starts with.
class TreeKind : public Engine::DataAsset {
public:
    std::string Id;
    std::string DisplayName;
    float StartHealth = 5;
    float TrunkHealth = 3;
    int LogValue = 1;
    float Height = 6;
    // Too big to fell alone: a worker waits at it for a colleague or the player's tap.
    bool NeedsStart = false;
    // How it is drawn: one of the game's tree shapes in the kind's own colours and sizes, so a
    // new kind is data alone.
    struct TreeLook {
        std::string Shape = "pine";
        Engine::Color Bark{0x6B / 255.0f, 0x4A / 255.0f, 0x2F / 255.0f, 1};
        Engine::Color Wood{0xDC / 255.0f, 0xC0 / 255.0f, 0x8E / 255.0f, 1};  // cut faces
        float TrunkRadius = 0.2f;
        float LogRadius = 0.17f;
    };
    TreeLook Look;
};

// Where everything of one sub-level stands. Positions are on the ground plane (x, z).
class SubLevelLayout : public Engine::DataAsset {
public:
    struct TreePlacement {
        int Id = 0;
        const TreeKind* Kind = nullptr;
        Engine::Vector2 Position{0};
        float Rotation = 0;  // degrees about the vertical axis
    };
    struct StoragePlacement {
        int Id = 0;
        Engine::Vector2 Position{0};
        float Rotation = 0;
        std::vector<Engine::Vector2> HandOverPoints;
        std::vector<int> PileStages;  // stored-log counts at which the pile grows a stage
    };
    struct LoadingPlace {
        int Id = 0;
        int StorageId = 0;  // the storage whose logs trucks load here
        Engine::Vector2 Position{0};
        std::vector<Engine::Vector2> EntryPath;
        std::vector<Engine::Vector2> ExitPath;
    };
    struct Obstacle {
        Engine::Vector2 Position{0};
        Engine::Vector2 Size{1};
    };

    std::string SubLevelId;
    Engine::Vector2 GroundMin{0}, GroundMax{0};
    Engine::Vector2 BoundsMin{0}, BoundsMax{0};
    Engine::Vector2 SpawnPoint{0};
    std::vector<TreePlacement> Trees;
    std::vector<StoragePlacement> Storages;
    std::vector<LoadingPlace> LoadingPlaces;
    std::vector<Engine::Vector2> AnimalWaypoints;
    std::vector<Obstacle> Obstacles;
};

}  // namespace Data
