#pragma once
#include "engine/scene/Prefab.h"

#include <map>
#include <string>

namespace Engine {
class Scene;
}
namespace Data {
class MapSubLevel;
}

namespace Content {

struct GameContent;

// The templates every sub-level scene shares: trunk, logs of each tree kind, worker, the
// truck's leading point and floating labels. Made once from the content.
struct LevelPrefabs {
    Engine::Prefab ChoppedTree;
    std::map<std::string, Engine::Prefab> TruncatedTreeByKind;
    Engine::Prefab Lumberjack;
    Engine::Prefab LeadingPoint;
    Engine::Prefab WorldText;
    Engine::Prefab LevelUpEffect;

    static LevelPrefabs Make(const GameContent& content);
};

// Builds a sub-level scene from its layout: trees, storages, loading places with their
// paths, trucks, the spawn point and the level view.
void BuildSubLevelScene(Engine::Scene& scene, const GameContent& content, const LevelPrefabs& prefabs,
                        const Data::MapSubLevel& subLevel);

// The level logic every sub-level shares: the job board reset and the trucks' system.
void BuildSharedLevelLogicScene(Engine::Scene& scene, const GameContent& content);

}  // namespace Content
