#pragma once
#include "game/services/companyattributes/CompanyAttribute.h"

namespace Services::CompanyAttributes {

// An upgrade with a fractional effect (speeds, times, prices, multipliers).
class DoubleCompanyAttribute final : public CompanyAttribute<double> {
public:
    // Show effect values with two fixed decimals.
    bool FixedDecimals = false;

    void GenerateEffects() { GenerateEffectTable(); }
    float GetEffectFloat(int level) const { return float(GetEffect(level)); }
};

}  // namespace Services::CompanyAttributes
