/*
 * Keeps the map tab's lock and icon in step with level progress, working both out at the start and
 * again on each sub-level change. The lock goes first in both places, because the icon rule reads
 * the enabled state that RefreshLock has just set on the button.
 */
#include "game/ui/tabbar/MapButtonController.h"

#include "engine/scene/GameObject.h"
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/tabbar/TabBarButton.h"

#include <fmt/format.h>

namespace UI::TabBar {

bool MapButtonController::ShowsIcon(bool tabEnabled, const std::optional<Vault>& vault, const Data::MapSubLevel* lastCompleted) {
    if (!vault) return false;
    // With a capacity effect of 50 the vault counts as full from 100 on, and the chest is then not
    // looked at.
    if (vault->Amount >= 2 * vault->CapacityEffect) return tabEnabled;
    // Only one rewarded id is kept, so the chest counts as opened when that id is the last
    // completed sub-level's own.
    if (!lastCompleted || !lastCompleted->HasReward || vault->LastLevelRewarded == lastCompleted->Id) return false;
    return tabEnabled;
}

std::string MapButtonController::LockText(const Data::MapSubLevel* levelToUnlockMap) {
    if (!levelToUnlockMap) return "Locked";
    // Indexes count from zero: parent index 1 and sub-level index 2 give "Complete 2-3". A
    // sub-level without a parent is numbered under level 1.
    const int level = levelToUnlockMap->ParentLevel ? levelToUnlockMap->ParentLevel->Index + 1 : 1;
    return fmt::format("Complete {0}-{1}", level, levelToUnlockMap->Index + 1);
}

void MapButtonController::Start() {
    if (!_tabBarButton) return;
    RefreshLock();
    RefreshIcon();
    if (_levelProgressService)
        _levelProgressService->SubLevelProgressChanged()
            .Subscribe([this](const Data::MapSubLevel* const&) {
                RefreshLock();
                RefreshIcon();
            })
            .AddTo(Disposables());
}

void MapButtonController::RefreshLock() {
    using State = Services::LevelProgress::LevelProgressState;
    // Without a sub-level or the progress service the tab stays locked.
    const bool open = _levelToUnlockMap && _levelProgressService &&
                      _levelProgressService->GetSubLevelProgressState(*_levelToUnlockMap) == State::Completed;
    _tabBarButton->SetEnabled(open, LockText(_levelToUnlockMap));
}

void MapButtonController::RefreshIcon() {
    if (!_notificationIcon) return;
    const Data::MapSubLevel* last = _levelProgressService ? _levelProgressService->GetLastCompletedSublevel() : nullptr;
    _notificationIcon->SetActive(ShowsIcon(_tabBarButton->IsEnabled(), _vault ? _vault() : std::nullopt, last));
}

}  // namespace UI::TabBar
