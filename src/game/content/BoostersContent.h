#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Gameplay::Model {
class BoostersModel;
}

namespace Content {

// boosters.json: how long each booster runs, in seconds, and the rabbit's coins per sub-level.
//   { "ninjaDuration": 120, "rabbitDuration": 45, "speedUpDuration": 180,
//     "normalRewardRabbitPerLevel": 100 }
Gameplay::Model::BoostersModel& LoadBoosters(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
