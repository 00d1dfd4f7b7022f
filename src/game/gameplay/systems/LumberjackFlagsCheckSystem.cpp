#include "game/gameplay/systems/LumberjackFlagsCheckSystem.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "game/gameplay/model/LumberjacksModel.h"

namespace Gameplay::Systems {

void LumberjackFlagsCheckSystem::Start() {
    if (!_model) {
        Engine::Log::Error("Workforce - the level-up flag check has no workforce model");
        return;
    }
    // First check at once, then every two seconds; ends with this component.
    _model->UpdateLevelUpReadyFlags();
    Disposables().Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), CheckPeriodSeconds).Subscribe([this](const long&) {
        _model->UpdateLevelUpReadyFlags();
    }));
}

}  // namespace Gameplay::Systems
