/*
 * Changes a currency balance and converts it to and from its saved JSON text. Amount holds the
 * live balance, while _data is only the record copied from it on writing and into it on reading.
 * Statistics events go out only when a runtime exists.
 */
#include "game/services/Currency.h"
#include "game/services/statistics/StatisticEvent.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/variables/JsonHelper.h"

#include <cmath>

namespace Services {

using Korvel::Variables::Utils::JsonHelper;

void Currency::AddMoneySafe(double amount) {
    if (std::isnan(amount)) return;
    // Strictly above the cap: a balance of exactly 2e307 still takes an addition, and the next
    // call then pulls it back and drops its own amount.
    if (Amount.Value() > MaxBalance) {
        Amount.SetValue(MaxBalance);
        return;
    }
    // A single huge amount could still overflow; an infinite balance would not survive a save.
    const double before = Amount.Value();
    double sum = before + amount;
    Amount.SetValue(std::isfinite(sum) ? sum : MaxBalance);
    // Reports the real gain: adding 1.79e308 to 1e307 overflows, so the balance becomes 2e307 and
    // the event carries 1e307.
    if (HasRuntime() && Amount.Value() > before)
        GetRuntime().Bus().Publish(Statistics::StatisticEvent{Statistics::StatisticEvent::Kind::Earned, Amount.Value() - before, this});
}

void Currency::Spend(double price) {
    Amount.SetValue(Amount.Value() - price);
    if (HasRuntime()) GetRuntime().Bus().Publish(Statistics::StatisticEvent{Statistics::StatisticEvent::Kind::Spent, price, this});
}

void Currency::WriteStringValue(std::string& out) {
    _data.Amount = Amount.Value();
    out.clear();
    Engine::AppendJson(out, _data);
}

void Currency::SetStringValue(const std::string& value) {
    _data = JsonHelper::ObjectFromJson<CurrencyData>(value);
    if (!std::isfinite(_data.Amount) || _data.Amount < 0) {
        Engine::Log::Warning("Currency \"{}\" - a saved amount of {} is not a number of 0 or more; made 0", GetKey(),
                             _data.Amount);
        _data.Amount = 0;
        NoteRepaired();
    }
    Amount.SetValue(_data.Amount);
}

}  // namespace Services
