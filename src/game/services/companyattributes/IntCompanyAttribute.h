#pragma once
#include "game/services/companyattributes/CompanyAttribute.h"

namespace Services::CompanyAttributes {

// An upgrade with a whole-number effect (capacities, counts); its effects are rounded
// halves to even when generated.
class IntCompanyAttribute final : public CompanyAttribute<int> {
public:
    void GenerateEffects() { GenerateEffectTable(); }
};

}  // namespace Services::CompanyAttributes
