#pragma once
#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/LumberjackRarity.h"

#include <vector>

namespace Data {

// What a worker's levels need and cost, and how high each rarity may go. Levels count from 1.
class ExperienceData : public Engine::DataAsset {
public:
    // The answer when a level lies past the experience table: a need no worker reaches.
    static constexpr int UnreachableXp = 2147483647;

    float XpPerChopFinishedMultiplier = 0.5f;
    float XpPerTruncateFinishedMultiplier = 0.5f;
    float XpPerCarryFinishedMultiplier = 1.0f;
    int MaxLevelCommon = 40;
    int MaxLevelUncommon = 100;
    int MaxLevelRare = 200;
    int MaxLevelEpic = 400;
    int MaxLevelLegendary = 600;

    int GetMaxLevel(Gameplay::Model::LumberjackRarity rarity) const;
    // Experience needed to rise from currentLevel to the next one.
    int GetXpForNextLevel(int currentLevel) const;
    // Coins that rising from currentLevel to the next one costs.
    double GetPriceForNextLevel(int currentLevel) const;
    // Unassigned attribute points a worker gets on reaching `level`.
    int GetAttributePointsGainedPerLevel(int level) const;

    // Entry i is for rising from level i + 1 to level i + 2.
    void SetExperiencePerLevel(std::vector<int> table) { _experiencePerLevel = std::move(table); }
    void SetPricesOfLevelUp(std::vector<double> table) { _pricesOfLevelUp = std::move(table); }
    const std::vector<int>& ExperiencePerLevel() const { return _experiencePerLevel; }
    const std::vector<double>& PricesOfLevelUp() const { return _pricesOfLevelUp; }

private:
    std::vector<int> _experiencePerLevel;
    std::vector<double> _pricesOfLevelUp;
};

}  // namespace Data
