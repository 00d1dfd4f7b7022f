/*
 * Polls the level model on a timer, turns the counts of trees, trunks and logs into a progress
 * value, and ends the sub-level once. Each tick runs CheckLevelProgress, which either publishes
 * partial progress or pays for the stored logs and calls LevelCompleted. That step stops the
 * timer, records the result with the progress service and only then touches the windows, so
 * completion is recorded even if no window can be shown.
 */
#include "game/gameplay/systems/LevelCompletedSystem.h"
#include "game/services/statistics/StatisticEvent.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/season/SeasonModel.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/WindowManager.h"

#include <algorithm>

namespace Gameplay::Systems {

void LevelCompletedSystem::Start() {
    if (!_s.LevelModel) {
        Engine::Log::Error("Level completion - no level model to watch");
        return;
    }
    // A tick at once and then every second, each 30 frames late: the sub-level's state is
    // restored by then.
    _levelCompletedCheck =
        Engine::Rx::Timer(GetRuntime().GetScheduler(), 0, CheckPeriodSeconds).DelayFrame(GetRuntime().GetScheduler(), CheckDelayFrames).Subscribe([this](const long&) {
            CheckLevelProgress();
        });
}

// The timer's callback holds a bare pointer to this component, so it must not outlive it.
void LevelCompletedSystem::OnDestroy() { _levelCompletedCheck.Dispose(); }

void LevelCompletedSystem::CheckLevelProgress() {
    Model::LevelModel* model = _s.LevelModel;
    if (_completed || !model || !model->IsLoaded) return;

    // Completed in an earlier run, its reward not taken: the window comes back, nothing is sold again.
    const Data::MapSubLevel* open = model->SubLevel();
    // LevelCompleted runs in full here, but the return keeps the sale below from being reached.
    if (open && _s.LevelProgressService && _s.LevelProgressService->UnrewardedSubLevelId() == open->Id) {
        model->CurrentProgress.SetValue(1.0f);
        LevelCompleted();
        return;
    }

    const auto& trees = model->Trees();
    const int total = int(trees.size());
    const int alive = int(std::count_if(trees.begin(), trees.end(),
                                        [](const View::Trees::TreeView* t) { return t && t->IsAlive().Value(); }));
    const int trunks = int(model->ChoppedTrees().size());
    const int logs = int(model->TruncatedTrees().size());
    // A standing tree weighs 3, a trunk 2 and a log 1, so progress also moves as wood is worked.
    // With 10 trees, 4 of them alive, 2 trunks and 3 logs, 19 of 30 remain and the value shown is
    // (1 - 19/30) * 0.99, about 0.36.
    const float remaining = float(3 * alive + 2 * trunks + logs);
    const float full = float(3 * total);

    const float now = float(GetRuntime().GetTime().GameTime);
    bool waitOver = false;
    if (alive == 0) {
        // The start time begins at the largest float, so the first check without living trees sets
        // it and later ones keep it. If that was at 100 s, the wait is over once the clock passes
        // 130 s.
        _noTreesStartTime = std::min(now, _noTreesStartTime);
        waitOver = now - _noTreesStartTime > NoTreesWaitTime;
    }

    int stored = 0, allocated = 0;
    for (const View::LogPickupPlace* place : model->LogPickupPlaces()) {
        if (!place || !place->LogStorage()) continue;
        // A storage reached through two places counts twice.
        stored += place->LogStorage()->LogsStored.Value();
        allocated += place->LogStorage()->LogsAllocated.Value();
    }

    // The wait ends the sub-level even with trunks or logs left over; otherwise the ground must be
    // clear and no storage may have logs allocated. The 0.99 factor below keeps the full 1.0 for a
    // finished sub-level.
    const bool done = waitOver || (remaining == 0 && allocated == 0);
    if (!done) {
        // A sub-level without trees has nothing to clear: it shows no progress until the wait ends.
        model->CurrentProgress.SetValue(full > 0 ? (1.0f - remaining / full) * 0.99f : 0.0f);
        return;
    }

    const double bonus = _s.Season ? _s.Season->IncomeMultiplier.Value() : 1.0;
    // For example, a price of 5, a bonus of 2 and 40 stored logs pay 400.
    if (_s.NormalCurrency && _s.PricePerLog)
        _s.NormalCurrency->AddMoneySafe(_s.PricePerLog->GetEffect(-1) * bonus * stored);
    if (stored > 0)
        GetRuntime().Bus().Publish(Services::Statistics::StatisticEvent{Services::Statistics::StatisticEvent::Kind::LogsSold, double(stored)});
    // Emptied only after the total has been paid and published.
    for (View::LogPickupPlace* place : model->LogPickupPlaces())
        if (place && place->LogStorage()) place->LogStorage()->LogsStored.SetValue(0);
    model->CurrentProgress.SetValue(1.0f);
    LevelCompleted();
}

void LevelCompletedSystem::LevelCompleted() {
    // Set first, so a further call to CheckLevelProgress returns at its guard and cannot sell or
    // complete again.
    _completed = true;
    _levelCompletedCheck.Dispose();

    const Data::MapSubLevel* subLevel = _s.LevelModel->SubLevel();
    if (_s.LevelProgressService && subLevel) {
        _s.LevelProgressService->CompleteSubLevel(*subLevel);
        // The last sub-level is not marked as unrewarded, so a later run does not bring its window
        // back through this id.
        if (!subLevel->IsLast()) _s.LevelProgressService->SetUnrewardedSubLevelId(subLevel->Id);
    }

    auto* windows = ::UI::Windows::WindowManager::Instance(GetRuntime());
    // Closing comes before opening, or the completion window would be closed along with the rest.
    if (windows) windows->CloseAllWindows();
    GetRuntime().Bus().Publish(::UI::TabBar::CloseAllTabsEvent{});
    if (!windows) {
        Engine::Log::Error("Level completion - no window manager to show the level-completed window");
        return;
    }
    if (subLevel && subLevel->IsLast()) {
        if (auto* window = windows->OpenWindow<::UI::Windows::AllLevelsCompletedWindow>()) window->Init();
    } else if (auto* window = windows->OpenWindow<::UI::Windows::LevelCompletedWindow>()) {
        window->Init();
    }
}

}  // namespace Gameplay::Systems
