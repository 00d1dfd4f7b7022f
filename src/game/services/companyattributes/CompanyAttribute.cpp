#include "game/services/companyattributes/CompanyAttribute.h"

#include "game/services/Currency.h"
#include "game/variables/JsonHelper.h"

namespace Services::CompanyAttributes {

using Korvel::Variables::Utils::JsonHelper;

bool CompanyAttribute<void>::TryBuy(Currency& coins) {
    const int price = GetPrice();
    if (!(coins.Amount.Value() >= price)) return false;
    Level.SetValue(Level.Value() + 1);
    coins.Amount.SetValue(coins.Amount.Value() - price);
    return true;
}

std::string CompanyAttribute<void>::GetStringValue() {
    _companyAttributeData.Level = Level.Value();
    return JsonHelper::ObjectToJson(_companyAttributeData);
}

void CompanyAttribute<void>::SetStringValue(const std::string& value) {
    auto data = JsonHelper::ObjectFromJson<CompanyAttributeData>(value);
    if (data.Level < 1) throw Engine::JsonError("an upgrade level must be at least 1");
    _companyAttributeData = data;
    Level.SetValue(_companyAttributeData.Level);
}

}  // namespace Services::CompanyAttributes
