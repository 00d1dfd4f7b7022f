#include "game/services/season/NewSeason.h"

#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttribute.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/season/SeasonModel.h"
#include "game/variables/StringVariable.h"

namespace Services::Season {

const Data::MapSubLevel* NewSeason::FirstSubLevel() const {
    if (!_s.Map) return nullptr;
    for (const Data::MapLevel* level : _s.Map->Levels)
        if (level && !level->SubLevels.empty()) return level->SubLevels.front();
    return nullptr;
}

std::string NewSeason::DeleteLevelFiles(const Engine::FileStore& files, const Data::MapSubLevel* keep) const {
    std::string first;
    if (!_s.Map) return first;
    for (const Data::MapLevel* level : _s.Map->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            if (!sub || sub == keep) continue;
            std::string error;
            // The same name the level view saves under.
            if (!files.DeleteWithBackups(sub->Id + ".json", &error) && first.empty()) first = error;
        }
    if (!first.empty()) Engine::Log::Error("New season: could not delete a level file: {}", first);
    return first;
}

void NewSeason::Begin(const Engine::FileStore& files) const {
    if (_s.Season) _s.Season->Advance();
    if (_s.LevelProgress) _s.LevelProgress->ResetToDefaultValue();
    if (_s.Coins) _s.Coins->ResetToDefaultValue();
    if (_s.Company) _s.Company->ResetToDefaultValue();
    if (_s.Upgrades)
        for (auto* upgrade : _s.Upgrades->AllAttributes())
            if (upgrade) upgrade->ResetToDefaultValue();
    if (auto* crew = _s.Workforce) {
        const bool premium = crew->PremiumWorkerPurchased.Value();
        crew->ResetToDefaultValue();
        // A worker bought with gems stays, as the gems do; the starting worker comes first,
        // as in a new game.
        crew->AddActiveLumberjack(crew->StartingLumberjack);
        if (premium) {
            crew->PremiumWorkerPurchased.SetValue(true);
            crew->AddPremiumLumberjack();
        }
    }
    if (_s.Vault) {
        // The vault's clock runs on; what it held goes with the coins.
        _s.Vault->VaultAmount.SetValue(0);
        _s.Vault->PassiveIncomePerSecond.SetValue(0);
    }
    if (_s.LastLevelRewarded) _s.LastLevelRewarded->ResetToDefaultValue();
    DeleteLevelFiles(files, nullptr);
    // Last, so that what follows the progress (the map, its tab, the chest) sees the rest reset.
    if (_s.LevelProgress) _s.LevelProgress->AnnounceEveryState();
}

}  // namespace Services::Season
