/*
 * Carries the season number and its income multiplier between the live reactive properties and the
 * saved JSON record. Advancing, saving and loading keep the two together.
 */
#include "game/services/season/SeasonModel.h"

#include "game/variables/JsonHelper.h"

#include <fmt/format.h>

#include <cmath>

namespace Services::Season {

using Korvel::Variables::Utils::JsonHelper;

namespace {
// Far past anything played; a larger number is a damaged save, not a season.
constexpr int MostSeasons = 1000000;
}  // namespace

// The {:g} format drops trailing zeros, so 1.25 shows as "x1.25" and 2.0 as "x2".
std::string SeasonModel::BonusText(int season, double multiplier) {
    return fmt::format("Season {}: income x{:g}", season, multiplier);
}

void SeasonModel::Advance() {
    Season.SetValue(Season.Value() + 1);
    // Reads the number just raised, so the order matters: going from 1 to 2 gives 1 + 0.25 * 1 =
    // 1.25.
    IncomeMultiplier.SetValue(IncomeMultiplierOf(Season.Value()));
}

void SeasonModel::WriteStringValue(std::string& out) {
    _data.Season = Season.Value();
    _data.IncomeMultiplier = IncomeMultiplier.Value();
    out.clear();
    Engine::AppendJson(out, _data);
}

void SeasonModel::SetStringValue(const std::string& value) {
    Data data = JsonHelper::ObjectFromJson<Data>(value);
    if (data.Season < 1 || data.Season > MostSeasons)
        throw Engine::JsonError(fmt::format("season {} is not a season (1 to {})", data.Season, MostSeasons));
    // NaN would pass both comparisons, hence isfinite. The checks come before the assignments, so
    // a throw leaves the old season in place.
    if (!std::isfinite(data.IncomeMultiplier) || data.IncomeMultiplier < 1 || data.IncomeMultiplier > 1e6)
        throw Engine::JsonError(fmt::format("income multiplier {} is not a bonus (1 or more)", data.IncomeMultiplier));
    _data = data;
    Season.SetValue(_data.Season);
    IncomeMultiplier.SetValue(_data.IncomeMultiplier);
}

}  // namespace Services::Season
