/*
 * Sets up the data that income tests read: a map, its progress, two upgrades, the vault, the daily
 * gift and the company. The constructor fixes the clock, builds the linked map from a list of
 * sub-level counts, then hands the finished map to the progress service and fills in the upgrades.
 * Tests afterwards pick sub-levels by number, complete them and move the clock.
 */
#pragma once
#include "engine/Runtime.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/variables/StringVariable.h"
#include "game/ui/windows/WindowsFixture.h"

#include <string>
#include <vector>

namespace Testing {

// The window fixture plus what the vault, the shop and the chest read: a linked map of
// levels "L1".. with sub-levels "1-1".., its progress, the two income upgrades, the vault's
// data, the daily gift and the id of the last opened chest. The wall clock is simulated.
struct IncomeFixture : WindowsFixture {
    // Where the simulated clock stands when a test begins, in seconds.
    static constexpr double Start = 1.8e9;

    Data::MapLevelsList& map = assets.Create<Data::MapLevelsList>("MapLevelsList");
    Services::LevelProgress::LevelProgressService& progress =
        assets.Create<Services::LevelProgress::LevelProgressService>("LevelProgressService");
    Services::CompanyAttributes::DoubleCompanyAttribute& vaultCapacity =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("VaultCapacity");
    Services::CompanyAttributes::DoubleCompanyAttribute& boost =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("PassiveIncome");
    Services::PassiveIncome::PassiveIncomeData& vault =
        assets.Create<Services::PassiveIncome::PassiveIncomeData>("PassiveIncomeData");
    Services::DailyReward::DailyRewardModel& daily =
        assets.Create<Services::DailyReward::DailyRewardModel>("DailyRewardModel");
    Korvel::Variables::StringVariable& lastRewarded = assets.Create<Korvel::Variables::StringVariable>("LastLevelRewarded");
    Gameplay::Model::CompanyModel& company = assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");

    // One level per entry, with that many sub-levels: the default gives 1-1 to 1-3 and 2-1 to 2-3.
    // An entry of 0 makes a level without sub-levels.
    explicit IncomeFixture(const std::vector<int>& subCounts = {3, 3}) {
        rt.Clock().UseSimulated(Start);
        for (size_t l = 0; l < subCounts.size(); ++l) {
            auto& level = assets.Create<Data::MapLevel>("L" + std::to_string(l + 1));
            level.Id = "L" + std::to_string(l + 1);
            // Indices count from 0 while names and ids count from 1, so "L1" has index 0.
            level.Index = int(l);
            // Linked before the new level is added, while the last element is still the one before
            // it.
            if (l > 0) map.Levels.back()->NextLevel = &level;
            map.Levels.push_back(&level);
            for (int s = 0; s < subCounts[l]; ++s) {
                auto& sub = assets.Create<Data::MapSubLevel>(std::to_string(l + 1) + "-" + std::to_string(s + 1));
                sub.Id = std::to_string(l + 1) + "-" + std::to_string(s + 1);
                sub.Index = s;
                sub.ParentLevel = &level;
                // Links stay inside a level: 1-3 has no next sub-level set here, and the way on
                // leads through the parent's NextLevel.
                if (s > 0) level.SubLevels.back()->NextSubLevel = &sub;
                level.SubLevels.push_back(&sub);
            }
        }
        progress.SetMapLevelsList(&map);
        vaultCapacity.SetEffects({500, 1000});
        // Both steps of the upgrade need just company level 1, so the level does not hold back a
        // purchase.
        vaultCapacity.SetCompanyLevelNeeded({1, 1});
        vaultCapacity.SetPrices({10, 20});
        boost.SetEffects({1, 2});
        boost.SetCompanyLevelNeeded({1, 1});
        boost.SetPrices({10, 20});
    }

    // Numbers count from 1 as in the ids, so Sub(2, 1) is "2-1". A number outside the map, 0
    // included, throws from at().
    Data::MapSubLevel& Sub(int level, int sub) { return *map.Levels.at(size_t(level - 1))->SubLevels.at(size_t(sub - 1)); }
    void Complete(int level, int sub) { progress.CompleteSubLevel(Sub(level, sub)); }
    // Moves the wall clock alone; no frame runs, so a test that needs components to notice must
    // step afterwards.
    void Wait(double seconds) { rt.Clock().Shift(seconds); }
};

}  // namespace Testing
