#pragma once
#include "game/content/ContentReader.h"
#include "game/services/companyattributes/CompanyAttributeGeneratorData.h"

namespace Engine {
class AssetRegistry;
}
namespace Gameplay::Model {
class CompanyModel;
}

namespace Content {

// The company, content/company.json:
// {
//   "levelUpEvent": "CompanyLevelUpAnalyticsEvent",   // a loaded stacked analytics event, counted per level-up
//   "statResetPrice": 10,                    // gems for resetting a worker's attribute points
//   "xpPerLevel":            { generator },  // XP needed at each level, whole numbers from 1
//   "rewardsPerLevelNormal":  { generator },  // coins paid by the level-up from each level
//   "rewardsPerLevelPremium": { generator },  // gems paid by the level-up from each level
//   "rewardsPerLevelAd":      { generator }   // extra coins with the bonus button
// }
// A generator: { "fixedFirstLevels": [40, 100], "base": 400, "perLevelLinear": 120,
//                "perLevelGeometric": 1.04, "count": 200 }  ("count" may be left out: 200).
// The tables are generated at load and checked: amounts from 0 to 1e12. Creates the asset
// "CompanyModel" (saved under "Company"); nothing is created unless the whole file is valid.
Gameplay::Model::CompanyModel& LoadCompany(const ContentNode& root, Engine::AssetRegistry& assets);

// Reads one generator record; with allowCount false a "count" member is an error (the
// upgrades take their table length from elsewhere). Numbers must fit a float; at most
// MaxGeneratedEntries fixed values and count.
Services::CompanyAttributes::CompanyAttributeGeneratorData ReadGeneratorData(const ContentNode& node,
                                                                              bool allowCount);
inline constexpr int MaxGeneratedEntries = 1000;

}  // namespace Content
