#pragma once
#include "game/services/companyattributes/CompanyAttributeGeneratorData.h"

#include <vector>

namespace Services::CompanyAttributes {

// Fills the level tables of the company and its upgrades. The formula runs in single
// precision, so that a table comes out the same wherever it is generated.
class CompanyAttributeGenerator {
public:
    // max(count, fixed values) entries: the fixed values, then the formula with i the
    // entry's index in the whole table.
    static void GenerateData(const CompanyAttributeGeneratorData& data, std::vector<double>& list, int count);
    static void GenerateData(const CompanyAttributeGeneratorData& data, std::vector<double>& list) {
        GenerateData(data, list, data.Count);
    }
    // The same values rounded to the nearest integer, halves to even; clamped to the int range.
    static void GenerateData(const CompanyAttributeGeneratorData& data, std::vector<int>& list, int count);
    static void GenerateData(const CompanyAttributeGeneratorData& data, std::vector<int>& list) {
        GenerateData(data, list, data.Count);
    }

    static int RoundToInt(double value);
};

}  // namespace Services::CompanyAttributes
