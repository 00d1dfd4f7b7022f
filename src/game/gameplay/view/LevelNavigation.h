#pragma once
#include "engine/nav/NavMeshInput.h"
#include "engine/scene/Component.h"

namespace Data {
class SubLevelLayout;
}

namespace Gameplay::View {

// Builds the sub-level's walkable ground when its scene is made: the ground rectangle with
// the trees, storages, sawmill and the layout's other obstacles cut out of it.
class LevelNavigation : public Engine::Component {
public:
    static constexpr float TreeRadius = 0.5f;
    static constexpr Engine::Vector2 StorageHalfSize{1.5f, 1.0f};
    static constexpr Engine::Vector2 SawmillHalfSize{3.0f, 1.2f};
    // Where the sawmill stands from the first storage (the scene builder puts it there).
    static constexpr Engine::Vector3 SawmillOffset{0, 0, -4};

    // Workers a booster adds beyond the crew limit.
    static constexpr int BoosterWorkers = 1;

    // `crowdSize`: how many workers can walk at once (0: the mesh's default).
    explicit LevelNavigation(Engine::NavMeshInput input, int crowdSize = 0)
        : _input(std::move(input)), _crowdSize(crowdSize) {}

    static Engine::NavMeshInput InputFor(const Data::SubLevelLayout& layout);
    const Engine::NavMeshInput& Input() const { return _input; }
    bool Built() const { return _built; }

protected:
    void Awake() override;

private:
    Engine::NavMeshInput _input;
    int _crowdSize = 0;
    bool _built = false;
};

}  // namespace Gameplay::View
