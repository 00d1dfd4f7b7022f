/*
 * Holds the upgrades and works out whether one can be bought now. The flag does not follow coins
 * or levels by itself: it changes when UpdateNotificationIcon is called, which
 * CompanyUpgradesFlagChecker does on a timer.
 */
#include "game/services/companyattributes/CompanyAttributesList.h"

#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/variables/BoolVariable.h"

namespace Services::CompanyAttributes {

void CompanyAttributesList::Configure(Korvel::Variables::BoolVariable* wasOpened,
                                      std::vector<CompanyAttribute<>*> allAttributes, Currency* normalCurrency,
                                      Gameplay::Model::CompanyModel* companyModel) {
    WasOpened = wasOpened;
    _allAttributes = std::move(allAttributes);
    _normalCurrency = normalCurrency;
    _companyModel = companyModel;
}

void CompanyAttributesList::UpdateNotificationIcon() {
    if (!WasOpened || !WasOpened->CurrentValue()) {
        AnyAttributeUpgradeable.SetValue(true);
        return;
    }
    bool any = false;
    // Without a currency or company model the flag goes down.
    if (_normalCurrency && _companyModel) {
        const int companyLevel = _companyModel->Level.Value();
        const double coins = _normalCurrency->Amount.Value();
        for (const CompanyAttribute<>* attribute : _allAttributes) {
            // CanBeUpgradedAt comes first, so an upgrade with empty tables (MaxLevel 0) is skipped
            // before a look-up would log an error.
            if (attribute && attribute->CanBeUpgradedAt(companyLevel) && coins >= attribute->GetPrice()) {
                any = true;
                break;
            }
        }
    }
    AnyAttributeUpgradeable.SetValue(any);
}

}  // namespace Services::CompanyAttributes
