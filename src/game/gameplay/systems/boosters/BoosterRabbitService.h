#pragma once
#include "game/gameplay/systems/boosters/LevelViewLookup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace Gameplay::Model {
class BoostersModel;
}
namespace Gameplay::View {
class LevelView;
}
namespace Gameplay::View::Boosters {
class RabbitBoosterView;
}

namespace Gameplay::Systems::Boosters {

// Sends the rabbit through the level while its booster runs and takes it back to the pool
// when it ends, paying first the drop that fell due as it ended; later drops are lost.
class BoosterRabbitService : public Engine::Component {
public:
    BoosterRabbitService(Engine::Prefab rabbitTemplate, const Model::BoostersModel* boostersModel)
        : _rabbitTemplate(std::move(rabbitTemplate)), _boostersModel(boostersModel) {
        _usesUpdate = true;
    }

    bool RabbitActive() const { return _rabbitActive; }
    View::Boosters::RabbitBoosterView* Rabbit() const { return _rabbitBoosterView.Get(); }

protected:
    void Update() override;

private:
    Engine::Prefab _rabbitTemplate;
    const Model::BoostersModel* _boostersModel;
    bool _rabbitActive = false;
    LevelViewLookup _level;
    Engine::Ref<View::Boosters::RabbitBoosterView> _rabbitBoosterView;
};

}  // namespace Gameplay::Systems::Boosters
