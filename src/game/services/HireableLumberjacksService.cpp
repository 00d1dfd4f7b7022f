#include "game/services/HireableLumberjacksService.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <cstdint>

namespace Services {

static_assert(HireableLumberjacksService::TimeToReloadHireable ==
              Gameplay::Model::LumberjacksModel::DefaultHireListRefreshSeconds);

void HireableLumberjacksService::Start() {
    if (!_model) {
        Engine::Log::Error("Workforce - the hire-list service has no workforce model");
        return;
    }
    // First check at once, then every second; ends with this component.
    Tick();
    Disposables().Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), CheckPeriodSeconds).Subscribe([this](const long&) { Tick(); }));
}

void HireableLumberjacksService::Tick() {
    if (!_model) return;
    // In double: a saved timestamp is outside data and may sit anywhere in the 64-bit range.
    const double elapsed =
        double(GetRuntime().Clock().NowSeconds()) - double(_model->LastShopUpdateTimestamp.Value());
    if (elapsed > double(_model->HireListRefreshSeconds)) {
        _model->ReloadHireableLumberjacks();
        _model->NewLumberjacksInShop.SetValue(true);
    }
}

}  // namespace Services
