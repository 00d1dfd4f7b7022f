#pragma once
#include "engine/core/Json.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>

namespace Services::Season {

// Which season of the map the player is in. Every new season starts the map again with a
// bonus on all income (log sales and the vault) that grows by BonusPerSeason each time.
class SeasonModel final : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    struct Data {
        int Season = 1;
        double IncomeMultiplier = 1;
        ENGINE_JSON_RECORD(Data, Season, IncomeMultiplier)
    };

    static constexpr double BonusPerSeason = 0.25;

    // Starts at 1; only a new season raises it.
    Engine::Rx::ReactiveProperty<int> Season{1};
    // What all income is multiplied by. Saved with the season, so a bonus once earned stays
    // what it was even if BonusPerSeason is tuned later.
    Engine::Rx::ReactiveProperty<double> IncomeMultiplier{1};

    // 1 in the first season, 1.25 in the second, 1.5 in the third ...
    static double IncomeMultiplierOf(int season) { return 1 + BonusPerSeason * double(season < 1 ? 0 : season - 1); }
    // "Season 2: income x1.25".
    static std::string BonusText(int season, double multiplier);
    std::string BonusText() const { return BonusText(Season.Value(), IncomeMultiplier.Value()); }
    // The next season and its bonus.
    void Advance();

    std::string GetKey() override { return "Season"; }
    void WriteKey(std::string& out) override { out.assign("Season"); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record, a season below 1 (or past any
    // sensible number) or a multiplier below 1; the season is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override {
        Season.SetValue(1);
        IncomeMultiplier.SetValue(1);
    }

private:
    Data _data;
};

}  // namespace Services::Season
