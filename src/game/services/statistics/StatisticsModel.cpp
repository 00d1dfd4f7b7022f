/*
 * Saves the lifetime figures as one JSON record and loads them back, mending single bad figures
 * instead of refusing the whole record.
 */
#include "game/services/statistics/StatisticsModel.h"

#include "engine/core/Log.h"
#include "game/variables/JsonHelper.h"

#include <cmath>

namespace Services::Statistics {

void StatisticsModel::WriteStringValue(std::string& out) {
    out.clear();
    Engine::AppendJson(out, Values);
}

void StatisticsModel::SetStringValue(const std::string& value) {
    Data data = Korvel::Variables::Utils::JsonHelper::ObjectFromJson<Data>(value);
    // Pointers, so that the repair writes into data itself. NaN is not below 0, so it needs the
    // isfinite test.
    for (double* v : {&data.CoinsEarned, &data.CoinsSpent, &data.GemsEarned, &data.GemsSpent, &data.TreesFelled,
                      &data.LogsSold, &data.TrucksSent, &data.SubLevelsCompleted, &data.PlayTimeSeconds,
                      &data.VaultSecondsPaid, &data.BestIncomePerHour})
        if (!std::isfinite(*v) || *v < 0) {
            Engine::Log::Warning("Statistics - a saved figure of {} is not 0 or more; made 0", *v);
            *v = 0;
            NoteRepaired();
        }
    // Replaced only here, so a text that fails to parse leaves the current figures as they were.
    Values = data;
}

}  // namespace Services::Statistics
