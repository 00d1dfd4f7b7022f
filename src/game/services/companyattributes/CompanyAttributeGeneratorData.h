#pragma once
#include "engine/core/Json.h"

#include <vector>

namespace Services::CompanyAttributes {

// The parameters of one generated table: the fixed first entries, then
// Base + PerLevelLinear * i (+ PerLevelGeometric ^ i when it is above 0) for entry index i.
struct CompanyAttributeGeneratorData {
    std::vector<float> FixedFirstLevels;
    float Base = 0;
    float PerLevelLinear = 0;
    float PerLevelGeometric = 0;
    int Count = 200;
    ENGINE_JSON_RECORD(CompanyAttributeGeneratorData, FixedFirstLevels, Base, PerLevelLinear, PerLevelGeometric, Count)
};

}  // namespace Services::CompanyAttributes
