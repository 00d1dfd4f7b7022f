#pragma once
#include "engine/scene/Component.h"

namespace Gameplay::Model {
class LumberjacksModel;
}

namespace Gameplay::Systems {

// Keeps the workforce's level-up badges at most two seconds stale while its scene is open.
class LumberjackFlagsCheckSystem : public Engine::Component {
public:
    static constexpr double CheckPeriodSeconds = 2;

    LumberjackFlagsCheckSystem() = default;
    explicit LumberjackFlagsCheckSystem(Model::LumberjacksModel* model) : _model(model) {}
    void SetModel(Model::LumberjacksModel* model) { _model = model; }

protected:
    void Start() override;

private:
    Model::LumberjacksModel* _model = nullptr;
};

}  // namespace Gameplay::Systems
