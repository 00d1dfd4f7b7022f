#include "game/services/Currency.h"

#include "game/variables/JsonHelper.h"

namespace Services {

using Korvel::Variables::Utils::JsonHelper;

void Currency::AddMoneySafe(double amount) {
    if (Amount.Value() > MaxBalance) {
        Amount.SetValue(MaxBalance);
        return;
    }
    Amount.SetValue(Amount.Value() + amount);
}

std::string Currency::GetStringValue() {
    _data.Amount = Amount.Value();
    return JsonHelper::ObjectToJson(_data);
}

void Currency::SetStringValue(const std::string& value) {
    _data = JsonHelper::ObjectFromJson<CurrencyData>(value);
    Amount.SetValue(_data.Amount);
}

}  // namespace Services
