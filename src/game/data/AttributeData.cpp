#include "game/data/AttributeData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Data {

int AttributeData::GetAttributeCostForLevel(int currentLevel) const {
    if (currentLevel >= 0 && currentLevel < MaxLevel()) return _attributePointPrices[size_t(currentLevel)];
    Engine::Log::Error("Trying to resolve undefined attribute level \"{}\" cost", currentLevel);
    return UnreachableCost;
}

int AttributeData::GetInvestedAttributePoints(int level) const {
    // Callers stay within 0..MaxLevel; clamping keeps a bad argument from reading past the table.
    int count = std::clamp(level, 0, MaxLevel());
    long long sum = 0;
    for (int k = 0; k < count; ++k) sum += _attributePointPrices[size_t(k)];
    return int(std::min<long long>(sum, UnreachableCost));
}

}  // namespace Data
