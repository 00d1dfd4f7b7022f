#pragma once
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Data {
class MapLevelsList;
}
namespace Gameplay::Model {
class CompanyModel;
class LevelModel;
}
namespace Services {
class Currency;
}
namespace Services::LevelProgress {
class LevelProgressService;
}
namespace Services::CompanyAttributes {
class DoubleCompanyAttribute;
}
namespace Services::Season {
class SeasonModel;
}

namespace Services::PassiveIncome {

class PassiveIncomeData;

// Fills the vault every frame from the income of the completed sub-levels, by wall-clock
// time, so the time the game was closed or in the background is paid on the next frame.
class PassiveIncomeService : public Engine::Component {
public:
    // A start after this long away, with coins gained, says so once.
    static constexpr double AwayNoticeSeconds = 5 * 60;
    static constexpr float AwayNoticeDuration = 5;

    struct Setup {
        Services::PassiveIncome::PassiveIncomeData* PassiveIncomeData = nullptr;
        const Data::MapLevelsList* AllMapLevels = nullptr;
        ::Services::LevelProgress::LevelProgressService* LevelProgressService = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* PassiveIncomeBoost = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* VaultCapacity = nullptr;
        // Only for the away notice: its coin token, and the open sub-level it waits for
        // (a sub-level load takes back every open window). Either may be null.
        Services::Currency* NormalCurrency = nullptr;
        const Gameplay::Model::LevelModel* LevelModel = nullptr;
        // Below the vault's unlock level the clock runs but nothing is paid in; null: open.
        const Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        // Multiplies the rate by the season's income bonus; null: no bonus.
        const Services::Season::SeasonModel* Season = nullptr;
    };

    // What the first fill of this run paid for the time before it.
    struct AwayReport {
        double Seconds = 0;
        double Coins = 0;
    };

    explicit PassiveIncomeService(Setup setup) : _s(setup) { _usesUpdate = true; }

    // Twice the vault-capacity upgrade's current effect.
    static double Capacity(const Services::CompanyAttributes::DoubleCompanyAttribute* vaultCapacity);
    // 2 x the income of every level's completed sub-levels up to its first one not completed,
    // x the boost.
    static double ComputeRate(const Data::MapLevelsList& map,
                              const Services::LevelProgress::LevelProgressService& progress, float boost);
    // "While you were away for 2h 5m the vault gained 180 <coin>".
    static std::string AwayText(const AwayReport& report, const std::string& coinToken);

    void RecalculatePassiveIncome();
    // One fill at `now` (UTC seconds). A clock set back pays nothing and the latest time seen
    // stays, so the vault never loses coins and never pays the same time twice.
    void Fill(double now);
    bool VaultUnlocked() const;

    const std::optional<AwayReport>& FirstFillReport() const { return _away; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAwayNotice();

    Setup _s;
    bool _filledOnce = false;
    bool _noticePending = false;
    std::optional<AwayReport> _away;
};

}  // namespace Services::PassiveIncome
