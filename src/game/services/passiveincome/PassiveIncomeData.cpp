/*
 * Saves and loads the vault through a record kept apart from the live fields: a write copies the
 * fields into it first, and a load checks the parsed values before a field changes. The income
 * rate is not part of the record, so a load leaves it as it was.
 */
#include "game/services/passiveincome/PassiveIncomeData.h"

#include "engine/core/Json.h"
#include "game/variables/JsonHelper.h"

#include <cmath>

namespace Services::PassiveIncome {

using Korvel::Variables::Utils::JsonHelper;

void PassiveIncomeData::WriteStringValue(std::string& out) {
    _data.VaultAmount = VaultAmount.Value();
    _data.Initilized = IsInitialized;
    _data.LastIncomeTimestamp = LastIncomeTimestamp;
    out.clear();
    Engine::AppendJson(out, _data);
}

void PassiveIncomeData::SetStringValue(const std::string& value) {
    auto data = JsonHelper::ObjectFromJson<PassiveIncomePersistableData>(value);
    // A vault of NaN or minus coins would poison every later fill and claim.
    if (!std::isfinite(data.VaultAmount) || data.VaultAmount < 0 || !std::isfinite(data.LastIncomeTimestamp))
        throw Engine::JsonError("the vault needs a finite amount of at least 0 and a finite time");
    _data = data;
    IsInitialized = data.Initilized;
    VaultAmount.SetValue(data.VaultAmount);
    LastIncomeTimestamp = data.LastIncomeTimestamp;
}

void PassiveIncomeData::ResetToDefaultValue() {
    // With the flag cleared, the next fill starts counting from its own time instead of paying for
    // all the seconds since timestamp 0.
    IsInitialized = false;
    PassiveIncomePerSecond.SetValue(0);
    VaultAmount.SetValue(0);
    LastIncomeTimestamp = 0;
}

}  // namespace Services::PassiveIncome
