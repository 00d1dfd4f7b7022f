/*
 * Works out the shop and map answers from what is passed in on each call, keeping no state of its
 * own.
 */
#include "game/ui/tabbar/TabIconRules.h"

#include "game/data/MapSubLevel.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/levelprogress/LevelProgressService.h"

namespace UI::TabBar {

using Services::LevelProgress::LevelProgressState;

bool TabIconRules::ShopIcon(int companyLevel, const Services::DailyReward::DailyRewardModel& dailyReward, int now) {
    // The level test comes first, so below level 5 the gift is not asked about.
    return ShopEnabled(companyLevel) && dailyReward.IsReady(now);
}

bool TabIconRules::MapEnabled(const Services::LevelProgress::LevelProgressService& progress,
                              const Data::MapSubLevel* levelToUnlockMap) {
    // A null sub-level keeps the tab locked.
    return levelToUnlockMap && progress.GetSubLevelProgressState(*levelToUnlockMap) == LevelProgressState::Completed;
}

bool TabIconRules::MapIcon(bool tabEnabled, double vault, double vaultCapacityEffect,
                           const Services::LevelProgress::LevelProgressService& progress,
                           const std::string& lastLevelRewarded) {
    // With an effect of 100, a vault of 200 is full; at 199.5 it is not, and the chest decides.
    if (vault >= 2 * vaultCapacityEffect) return tabEnabled;
    const Data::MapSubLevel* last = progress.GetLastCompletedSublevel();
    if (!last || !last->HasReward || lastLevelRewarded == last->Id) return false;
    return tabEnabled;
}

}  // namespace UI::TabBar
