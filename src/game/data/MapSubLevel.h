#pragma once
#include "engine/scene/DataAsset.h"

#include <string>

namespace Data {

class MapLevel;

// One playable scene of the map, with what finishing it pays.
class MapSubLevel : public Engine::DataAsset {
public:
    std::string Id;  // also names the sub-level's level file
    std::string Name;
    std::string SceneName;
    float PassiveIncomePerSecond = 0;
    float NormalCurrencyCompleteReward = 0;
    float PremiumCurrencyCompleteReward = 0;
    float AdNormalCurrencyBonusReward = 0;
    bool ShowNativeReviewDialogOnFinish = false;
    bool ShowCustomReviewDialogOnFinish = false;
    bool HasReward = false;  // finishing it fills the treasure chest
    float NormalCurrencyTreasureReward = 0;
    float NormalCurrencyAdBonusTreasureReward = 0;
    float PremiumCurrencyTreasureReward = 0;
    int Index = 0;        // position in its level, from 0
    int GlobalIndex = 0;  // position over the whole map, from 1
    MapLevel* ParentLevel = nullptr;
    MapSubLevel* NextSubLevel = nullptr;  // empty for a level's last sub-level

    // The last sub-level of the whole map.
    bool IsLast() const;
};

}  // namespace Data
