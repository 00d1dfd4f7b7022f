#pragma once
#include "engine/core/Json.h"
#include "game/gameplay/model/LumberjackData.h"

#include <cstdint>
#include <vector>

namespace Gameplay::Model {

// The saved workforce: the three lists in their order and the hire-list clock.
struct LumberjacksModelData {
    std::int64_t LastShopUpdateTimestamp = 0;  // UTC seconds of the last hire-list refresh
    bool PremiumWorkerPurchased = false;
    std::vector<LumberjackData> ActiveLumberjacks;
    std::vector<LumberjackData> InactiveLumberjacks;
    std::vector<LumberjackData> HireableLumberjacks;

    ENGINE_JSON_RECORD(LumberjacksModelData, LastShopUpdateTimestamp, PremiumWorkerPurchased, ActiveLumberjacks,
                       InactiveLumberjacks, HireableLumberjacks)
};

}  // namespace Gameplay::Model
