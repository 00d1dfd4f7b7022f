#pragma once
#include "engine/scene/Component.h"

namespace Gameplay::Model {
class LumberjacksModel;
}

namespace Services {

// Refreshes the hire list once its refresh period of wall-clock time has passed since the
// last refresh (also while the game was closed), and raises the new-workers badge.
class HireableLumberjacksService : public Engine::Component {
public:
    static constexpr int TimeToReloadHireable = 28800;  // the model's default refresh period
    static constexpr double CheckPeriodSeconds = 1;

    HireableLumberjacksService() = default;
    explicit HireableLumberjacksService(Gameplay::Model::LumberjacksModel* model) : _model(model) {}
    void SetModel(Gameplay::Model::LumberjacksModel* model) { _model = model; }

    // One check: refreshes when more than the period has passed.
    void Tick();

protected:
    void Start() override;

private:
    Gameplay::Model::LumberjacksModel* _model = nullptr;
};

}  // namespace Services
