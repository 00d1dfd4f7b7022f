/*
 * Opens the shop tab by company level and shows its icon when the daily reward can be claimed.
 * Level changes set the lock and the icon, while a repeating timer renews the icon alone; both go
 * through Refresh, which reads the current level and reward each time.
 */
#include "game/ui/tabbar/ShopButtonController.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/utils/Constants.h"
#include "game/utils/Extensions.h"
#include "game/utils/LabelFormat.h"

namespace UI::TabBar {

bool ShopButtonController::ShowsIcon(int companyLevel, const std::optional<DailyReward>& reward, int64_t nowSeconds) {
    if (companyLevel < ::Utils::Constants::CompanyLevelToEnableShopTab || !reward) return false;
    // A claim at 1000 with a wait of 600 leaves 1 second at 1599, so the icon is hidden; at 1600
    // nothing is left and it shows.
    return reward->LastClaimedTimestamp + reward->DailyRewardTime - double(nowSeconds) <= 0;
}

void ShopButtonController::Start() {
    if (!_tabBarButton || !_companyModel) return;
    _companyModel->Level
        .Subscribe([this](const int& level) {
            constexpr int unlock = ::Utils::Constants::CompanyLevelToEnableShopTab;
            _tabBarButton->SetEnabled(level > unlock - 1, ::Utils::LabelFormat::Format("Level {0}", unlock));
            // The icon depends on the level as well, so it follows at once rather than at the next
            // timer tick.
            Refresh();
        })
        .AddTo(Disposables());
    // The reward's wait runs out on the clock, so the icon is also looked at once a second.
    Engine::Rx::Interval(GetRuntime().GetScheduler(), IconCheckSeconds).Subscribe([this](const long&) { Refresh(); }).AddTo(Disposables());
}

void ShopButtonController::Refresh() {
    const int level = _companyModel->Level.Value();
    if (_notificationIcon)
        _notificationIcon->SetActive(
            ShowsIcon(level, _dailyReward ? _dailyReward() : std::nullopt, ::Utils::Extensions::TimestampInSecondsInt(GetRuntime())));
}

}  // namespace UI::TabBar
