#pragma once
#include "engine/scene/DataAsset.h"

#include <string>
#include <vector>

namespace Data {

// One worker attribute (chop power, chop speed, walking or carrying speed): what each level
// costs in attribute points and what a level does. Attribute levels count from 0.
class AttributeData : public Engine::DataAsset {
public:
    // The cost of a level past the table: more points than anyone holds.
    static constexpr int UnreachableCost = 2147483647;

    std::string Units;  // written right after the effect value
    float EffectBase = 0;
    float EffectPerLevel = 0;

    // The highest attribute level.
    int MaxLevel() const { return int(_attributePointPrices.size()); }
    float GetEffect(int level) const { return EffectBase + EffectPerLevel * float(level); }
    // Points that raise the attribute from currentLevel to currentLevel + 1.
    int GetAttributeCostForLevel(int currentLevel) const;
    // Points spent to bring the attribute from 0 to `level`.
    int GetInvestedAttributePoints(int level) const;

    // Entry k raises the attribute from level k to k + 1.
    void SetAttributePointPrices(std::vector<int> prices) { _attributePointPrices = std::move(prices); }
    const std::vector<int>& AttributePointPrices() const { return _attributePointPrices; }

private:
    std::vector<int> _attributePointPrices;
};

}  // namespace Data
