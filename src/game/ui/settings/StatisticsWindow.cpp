/*
 * Fills the statistics rows with formatted text. Init takes a single reading of the model and
 * builds all the strings before writing them to the labels; nothing is subscribed, so the figures
 * stay as they were until Init runs again. Without a model the labels keep their text.
 */
#include "game/ui/settings/StatisticsWindow.h"

#include "engine/ui/Text.h"
#include "game/services/PriceFormatter.h"
#include "game/services/season/SeasonModel.h"
#include "game/services/statistics/StatisticsModel.h"

#include <fmt/format.h>

#include <cmath>

namespace UI::Windows::Settings {

std::string StatisticsWindow::FormatDuration(double seconds) {
    // NaN, infinity and negative times count as 0 and give "0 s".
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const double whole = std::floor(seconds);
    // Keeps huge values away from the cast below, which is undefined for a double beyond the
    // integer's range. From 1e12 seconds on, about 11.6 million days, only days are shown.
    if (whole >= 1e12) return Services::PriceFormatter::FormatPrice(whole / 86400, false) + " d";
    const auto s = static_cast<long long>(whole);
    // The remainders drop what the larger unit already covers: 7500 s gives 0 days, 2 hours and
    // 125 % 60 = 5 minutes, so "2 h 05 min".
    const long long days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60;
    if (days > 0) return fmt::format("{} d {:02} h", days, hours);
    if (hours > 0) return fmt::format("{} h {:02} min", hours, minutes);
    if (minutes > 0) return fmt::format("{} min {:02} s", minutes, s % 60);
    return fmt::format("{} s", s);
}

void StatisticsWindow::Init() {
    if (!_s.Model) return;
    const auto& v = _s.Model->Values;
    using Services::PriceFormatter;
    auto amount = [](double x) { return PriceFormatter::FormatPrice(x, false); };
    // The order has to match Captions, since text and caption are paired by index alone.
    const std::string values[RowCount] = {amount(v.CoinsEarned),
                                          amount(v.CoinsSpent),
                                          amount(v.GemsEarned),
                                          amount(v.GemsSpent),
                                          amount(v.TreesFelled),
                                          amount(v.LogsSold),
                                          amount(v.TrucksSent),
                                          amount(v.SubLevelsCompleted),
                                          FormatDuration(v.PlayTimeSeconds),
                                          FormatDuration(v.VaultSecondsPaid),
                                          amount(v.BestIncomePerHour),
                                          _s.Season ? _s.Season->BonusText() : std::string("1")};
    for (size_t i = 0; i < RowCount; ++i)
        if (_s.Values[i]) _s.Values[i]->Value = values[i];
}

}  // namespace UI::Windows::Settings
