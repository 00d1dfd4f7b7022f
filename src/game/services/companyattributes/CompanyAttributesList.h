#pragma once
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/DataAsset.h"
#include "game/services/companyattributes/CompanyAttribute.h"

#include <vector>

namespace Korvel::Variables {
class BoolVariable;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services {
class Currency;
}

namespace Services::CompanyAttributes {

// Every company upgrade, and the flag that tells the tab bar whether one can be bought now.
class CompanyAttributesList final : public Engine::DataAsset {
public:
    // Whether the player has opened the upgrades window at least once.
    Korvel::Variables::BoolVariable* WasOpened = nullptr;
    Engine::Rx::ReactiveProperty<bool> AnyAttributeUpgradeable{false};

    // Content wiring.
    void Configure(Korvel::Variables::BoolVariable* wasOpened, std::vector<CompanyAttribute<>*> allAttributes,
                   Currency* normalCurrency, Gameplay::Model::CompanyModel* companyModel);

    const std::vector<CompanyAttribute<>*>& AllAttributes() const { return _allAttributes; }

    // True until the window was first opened; then true while some upgrade is below its top
    // level, allowed at the company level and affordable.
    void UpdateNotificationIcon();

private:
    std::vector<CompanyAttribute<>*> _allAttributes;
    Currency* _normalCurrency = nullptr;
    Gameplay::Model::CompanyModel* _companyModel = nullptr;
};

}  // namespace Services::CompanyAttributes
