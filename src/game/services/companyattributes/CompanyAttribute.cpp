/*
 * Buys an upgrade's next level and moves the level to and from its saved record. Level is the live
 * value: each write refills the record from it, and each load repairs the record before Level
 * takes it.
 */
#include "game/services/companyattributes/CompanyAttribute.h"

#include "engine/core/Json.h"
#include "game/services/Currency.h"
#include "engine/core/Log.h"
#include "game/variables/JsonHelper.h"

namespace Services::CompanyAttributes {

using Korvel::Variables::Utils::JsonHelper;

bool CompanyAttribute<void>::TryBuy(Currency& coins) {
    // The price depends on Level, so it is read before the level goes up.
    const int price = GetPrice();
    if (!(coins.Amount.Value() >= price)) return false;
    Level.SetValue(Level.Value() + 1);
    coins.Spend(price);
    return true;
}

void CompanyAttribute<void>::WriteStringValue(std::string& out) {
    _companyAttributeData.Level = Level.Value();
    out.clear();
    Engine::AppendJson(out, _companyAttributeData);
}

void CompanyAttribute<void>::SetStringValue(const std::string& value) {
    auto data = JsonHelper::ObjectFromJson<CompanyAttributeData>(value);
    // Levels outside the table are clamped into it (an edited or older save).
    const int max = MaxLevel();
    // With a top level of 10, a saved 12 becomes 10 and 0 becomes 1. With an empty table max is 0
    // and only the lower bound applies.
    if (data.Level < 1 || (max >= 1 && data.Level > max)) {
        const int clamped = data.Level < 1 ? 1 : max;
        Engine::Log::Warning("Upgrade \"{}\" - a saved level of {} is outside 1 to {}; made {}", GetKey(), data.Level,
                             std::max(max, 1), clamped);
        data.Level = clamped;
        NoteRepaired();
    }
    _companyAttributeData = data;
    Level.SetValue(_companyAttributeData.Level);
}

}  // namespace Services::CompanyAttributes
