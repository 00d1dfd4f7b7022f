#pragma once
#include <string>

namespace Data {
class MapSubLevel;
}
namespace Services::DailyReward {
class DailyRewardModel;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::TabBar {

// When the upgrades, map and shop tabs are unlocked and when their notification icons show:
// plain answers from the models, for the tab buttons' controllers to follow.
struct TabIconRules {
    static bool UpgradesEnabled(int companyLevel) { return companyLevel > 3; }
    static bool UpgradesIcon(bool tabEnabled, bool anyAttributeUpgradeable) { return tabEnabled && anyAttributeUpgradeable; }

    static bool ShopEnabled(int companyLevel) { return companyLevel > 4; }
    // From level 5, while the daily gift is ready at `now` (whole UTC seconds).
    static bool ShopIcon(int companyLevel, const Services::DailyReward::DailyRewardModel& dailyReward, int now);

    // Once `levelToUnlockMap` is completed.
    static bool MapEnabled(const Services::LevelProgress::LevelProgressService& progress,
                           const Data::MapSubLevel* levelToUnlockMap);
    // A full vault (`vault` at least twice `vaultCapacityEffect`), or else an unopened chest on
    // the last completed sub-level; either only while the tab is enabled.
    static bool MapIcon(bool tabEnabled, double vault, double vaultCapacityEffect,
                        const Services::LevelProgress::LevelProgressService& progress,
                        const std::string& lastLevelRewarded);
};

}  // namespace UI::TabBar
