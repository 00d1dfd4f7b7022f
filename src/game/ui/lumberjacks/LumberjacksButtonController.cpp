/*
 * Unlocks the worker tab by company level and keeps its badge current: Start subscribes to level
 * changes and runs a repeating timer, which asks BadgeWanted whether the icon should show.
 */
#include "game/ui/lumberjacks/LumberjacksButtonController.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <fmt/format.h>

namespace UI::Windows::Lumberjacks {

// False without both models or at level 1. At level 2 only an available level-up counts; new shop
// workers and free crew places count from level 3.
bool LumberjacksButtonController::BadgeWanted() const {
    if (!_s.CompanyModel || !_s.LumberjacksModel) return false;
    int level = _s.CompanyModel->Level.Value();
    const auto& m = *_s.LumberjacksModel;
    if (level <= 1) return false;
    bool crewRoom = int(m.ActiveLumberjacks.size()) < m.MaxActiveLumberjacks();
    return (m.NewLumberjacksInShop.Value() && level > 2) || m.AnyLevelUpActiveAvailable.Value() ||
           m.AnyLevelUpInactiveAvailable.Value() || (crewRoom && level > 2);
}

void LumberjacksButtonController::Start() {
    if (_s.CompanyModel)
        _s.CompanyModel->Level
            .Subscribe([this](const int& level) {
                if (_s.SetTabEnabled) _s.SetTabEnabled(level > 1, fmt::format("Level {}", UnlockLevel));
            })
            .AddTo(_disposable);
    // The badge is polled, so it can lag a change by up to CheckSeconds.
    Engine::Rx::Timer(GetRuntime().GetScheduler(), CheckSeconds, CheckSeconds)
        .Subscribe([this](const long&) {
            if (_s.NotificationIcon) _s.NotificationIcon->SetActive(BadgeWanted());
        })
        .AddTo(_disposable);
}

}  // namespace UI::Windows::Lumberjacks
