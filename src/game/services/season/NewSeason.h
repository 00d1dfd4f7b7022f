#pragma once
#include <string>

namespace Data {
class MapLevelsList;
class MapSubLevel;
}  // namespace Data
namespace Engine {
class FileStore;
}
namespace Gameplay::Model {
class CompanyModel;
class LumberjacksModel;
}  // namespace Gameplay::Model
namespace Korvel::Variables {
class StringVariable;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}
namespace Services::LevelProgress {
class LevelProgressService;
}
namespace Services::PassiveIncome {
class PassiveIncomeData;
}

namespace Services::Season {

class SeasonModel;

// Starts the next season after the map's last sub-level: the map, coins, the vault's coins,
// the upgrades, the company level and the crew start over, as in a new game, and the season's
// income bonus grows. Gems, settings, seen hints, the daily gift's clock and a bought
// exclusive worker are kept. Every pointer may be null (that part is then left alone).
class NewSeason {
public:
    struct Setup {
        SeasonModel* Season = nullptr;
        const Data::MapLevelsList* Map = nullptr;
        Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
        Services::Currency* Coins = nullptr;
        Gameplay::Model::CompanyModel* Company = nullptr;
        Services::CompanyAttributes::CompanyAttributesList* Upgrades = nullptr;
        Gameplay::Model::LumberjacksModel* Workforce = nullptr;
        Services::PassiveIncome::PassiveIncomeData* Vault = nullptr;
        // The id of the last chest opened, so the chests open again.
        Korvel::Variables::StringVariable* LastLevelRewarded = nullptr;
    };

    NewSeason() = default;
    explicit NewSeason(Setup setup) : _s(setup) {}

    // Resets the models and deletes every sub-level's level file. The caller then opens the
    // first sub-level (FirstSubLevel) and, once it is open, calls DeleteLevelFiles again with
    // it kept: the sub-level that was open may have been saved meanwhile.
    void Begin(const Engine::FileStore& files) const;
    const Data::MapSubLevel* FirstSubLevel() const;
    // Deletes the level file of every sub-level of the map but `keep`; the first error, if any.
    std::string DeleteLevelFiles(const Engine::FileStore& files, const Data::MapSubLevel* keep) const;

private:
    Setup _s;
};

}  // namespace Services::Season
