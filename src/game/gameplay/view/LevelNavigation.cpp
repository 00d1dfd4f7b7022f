/*
 * Translates a sub-level layout into navigation input and, on Awake, has the runtime build its
 * navigation from the input it was given. InputFor is static, so the input can be prepared before
 * the component exists.
 */
#include "game/gameplay/view/LevelNavigation.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "game/data/SubLevelLayout.h"

namespace Gameplay::View {

Engine::NavMeshInput LevelNavigation::InputFor(const Data::SubLevelLayout& layout) {
    Engine::NavMeshInput in;
    in.GroundMin = layout.GroundMin;
    in.GroundMax = layout.GroundMax;
    // Layout positions are flat: their y becomes world z, at height 0.
    auto ground = [](const Engine::Vector2& p) { return Engine::Vector3(p.x, 0.0f, p.y); };
    for (const auto& t : layout.Trees) in.Obstacles.push_back(Engine::NavObstacle::Circle(ground(t.Position), TreeRadius));
    for (const auto& s : layout.Storages)
        in.Obstacles.push_back(Engine::NavObstacle::Box(ground(s.Position), StorageHalfSize, s.Rotation));
    // The sawmill is placed relative to the first storage: a storage at (5, 10) puts it at x 5, z
    // 6. Without storages no sawmill is cut out.
    if (!layout.Storages.empty())
        in.Obstacles.push_back(Engine::NavObstacle::Box(ground(layout.Storages.front().Position) + SawmillOffset, SawmillHalfSize));
    // Boxes take half sizes: an obstacle of 4 by 2 is passed as 2 by 1.
    for (const auto& o : layout.Obstacles)
        in.Obstacles.push_back(Engine::NavObstacle::Box(ground(o.Position), o.Size * 0.5f));
    return in;
}

void LevelNavigation::Awake() {
    Engine::NavMeshSettings settings;
    if (_crowdSize > 0) settings.MaxAgents = _crowdSize;
    _built = GetRuntime().Navigation().Build(_input, settings);
    if (!_built) Engine::Log::Error("The sub-level's walkable ground could not be built; workers will stand still");
}

}  // namespace Gameplay::View
