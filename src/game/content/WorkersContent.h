#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Data {
class AttributeData;
class ExperienceData;
}  // namespace Data

namespace Content {

// The assets LoadWorkerTables makes, under these names.
struct WorkerTables {
    static constexpr const char* ExperienceName = "ExperienceData";
    static constexpr const char* ChopPowerName = "ChopPowerAttribute";
    static constexpr const char* ChopSpeedName = "ChopSpeedAttribute";
    static constexpr const char* WalkSpeedName = "WalkSpeedAttribute";
    static constexpr const char* CarrySpeedName = "CarrySpeedAttribute";

    Data::ExperienceData* Experience = nullptr;
    Data::AttributeData* ChopPower = nullptr;
    Data::AttributeData* ChopSpeed = nullptr;
    Data::AttributeData* WalkSpeed = nullptr;
    Data::AttributeData* CarrySpeed = nullptr;
};

// Worker levels and attributes, content/workers.json:
// {
//   "experience": {
//     "xpPerChopFinishedMultiplier": 0.5,       // numbers from 0 to 100
//     "xpPerTruncateFinishedMultiplier": 0.5,
//     "xpPerCarryFinishedMultiplier": 1.0,
//     "maxLevel": { "Common": 40, "Uncommon": 100, "Rare": 200, "Epic": 400, "Legendary": 600 },
//     "experiencePerLevel": [ 60, 90, ... ],    // entry i: from level i + 1 to i + 2
//     "pricesOfLevelUp": [ 16, 28, ... ]        // coins, same indexing
//   },
//   "attributes": {                             // chopPower, chopSpeed, walkSpeed, carrySpeed
//     "chopPower": { "units": "", "effectBase": 1, "effectPerLevel": 0.1,
//                    "pointPrices": [ 1, 1, 2, ... ] }   // entry k: from level k to k + 1
//   }
// }
// Maximum levels are 1 to 10000. Both level tables are non-decreasing and have an entry for
// every level below the highest maximum level, experience 1 or more, prices 0 to 1e12.
// Effects: base above 0, step 0 or more, both at most 1000; point prices 1 to 1e6, at least
// one, non-decreasing. Unknown members are errors. Nothing is created unless all is valid;
// the assets are left disabled.
WorkerTables LoadWorkerTables(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
