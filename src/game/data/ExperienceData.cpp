#include "game/data/ExperienceData.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace Data {

using Gameplay::Model::LumberjackRarity;

int ExperienceData::GetMaxLevel(LumberjackRarity rarity) const {
    switch (rarity) {
        case LumberjackRarity::Common: return MaxLevelCommon;
        case LumberjackRarity::Uncommon: return MaxLevelUncommon;
        case LumberjackRarity::Rare: return MaxLevelRare;
        case LumberjackRarity::Epic: return MaxLevelEpic;
        case LumberjackRarity::Legendary: return MaxLevelLegendary;
    }
    Engine::Log::Error("Unknown rarity \"{}\"", int(rarity));
    return MaxLevelCommon;
}

int ExperienceData::GetXpForNextLevel(int currentLevel) const {
    // Levels below 1 are never asked for; they get the same answer as a level past the table.
    long index = long(currentLevel) - 1;
    if (index >= 0 && index < long(_experiencePerLevel.size())) return _experiencePerLevel[size_t(index)];
    Engine::Log::Error("Trying to resolve undefined level \"{}\" xp needed", currentLevel);
    return UnreachableXp;
}

double ExperienceData::GetPriceForNextLevel(int currentLevel) const {
    long index = long(currentLevel) - 1;
    if (index >= 0 && index < long(_pricesOfLevelUp.size())) return _pricesOfLevelUp[size_t(index)];
    Engine::Log::Error("Trying to resolve undefined level \"{}\" money needed", currentLevel);
    // An empty table has no last entry: a price nobody can pay is the harmless answer.
    return _pricesOfLevelUp.empty() ? std::numeric_limits<double>::max() : _pricesOfLevelUp.back();
}

int ExperienceData::GetAttributePointsGainedPerLevel(int level) const {
    return int(std::ceil(double(level) / 5.0)) + 2;
}

}  // namespace Data
