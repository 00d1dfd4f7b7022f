#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Data {
class MapLevelsList;
}

namespace Content {

// The map, content/map.json:
// {
//   "levels": [                                   // chapters in map order, at least one
//     { "id": "c1", "name": "Pine Hollow", "flagSprite": "flag_pine_hollow",
//       "subLevels": [                            // in play order, at least one
//         { "id": "c1-s1", "name": "Mossy Clearing", "scene": "SubLevel_c1-s1",
//           "passiveIncomePerSecond": 0.05,       // coins per second once completed
//           "completeReward": { "coins": 50, "gems": 2, "adBonusCoins": 50 },
//           "treasure": { "coins": 600, "adBonusCoins": 600, "gems": 10 },  // optional: fills the chest
//           "showCustomReviewDialogOnFinish": true,                          // optional, false if absent
//           "showNativeReviewDialogOnFinish": false }                        // optional, false if absent
//       ] }
//   ]
// }
// Ids of levels and sub-levels are unique together, made of letters, digits, '-' and '_'
// (a sub-level id names its level file), and name no other data asset. Scene names are
// unique and non-empty; amounts are numbers from 0 to 1e12; unknown members are errors.
// Every level and sub-level becomes a data asset named by its id, the list one named
// "MapLevelsList"; the linking fields (indices, parent, next) follow the list order.
// Nothing is created unless the whole file is valid.
Data::MapLevelsList& LoadMap(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
