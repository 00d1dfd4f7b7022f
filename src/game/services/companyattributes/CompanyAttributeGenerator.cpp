/*
 * Builds level tables from fixed first entries followed by a formula. The int version fills a
 * double table first and rounds each entry, so both kinds share one formula.
 */
#include "game/services/companyattributes/CompanyAttributeGenerator.h"

#include "engine/core/Math.h"

#include <cmath>
#include <limits>

namespace Services::CompanyAttributes {

void CompanyAttributeGenerator::GenerateData(const CompanyAttributeGeneratorData& data, std::vector<double>& list,
                                             int count) {
    list.clear();
    int i = 0;
    for (float fixed : data.FixedFirstLevels) {
        list.push_back(double(fixed));
        ++i;
    }
    // The index carries on from the fixed entries: after two of them, Base 10 and PerLevelLinear 5
    // give 10 + 5 * 2 = 20. With count or more fixed entries nothing is added.
    for (; i < count; ++i) {
        const float index = float(i);
        float v = data.Base + data.PerLevelLinear * index;
        if (data.PerLevelGeometric > 0) v = v + std::pow(data.PerLevelGeometric, index);  // float overload
        list.push_back(double(v));
    }
}

void CompanyAttributeGenerator::GenerateData(const CompanyAttributeGeneratorData& data, std::vector<int>& list,
                                             int count) {
    std::vector<double> scratch;
    GenerateData(data, scratch, count);
    list.clear();
    list.reserve(scratch.size());
    for (double v : scratch) list.push_back(RoundToInt(v));
}

int CompanyAttributeGenerator::RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    const double r = Engine::RoundHalfEven(value);
    // Clamped before the cast, because converting an out-of-range double to int is undefined.
    if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(r);
}

}  // namespace Services::CompanyAttributes
