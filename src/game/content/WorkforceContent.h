#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Gameplay::Model {
class LumberjacksModel;
}

namespace Content {

// The workforce, content/workforce.json:
// {
//   "companyModel": "CompanyModel",        // the loaded company (its level drives generation)
//   "coins": "Coins",                      // the loaded currency level-ups are paid with
//   "visuals": "LumberjackVisualsList",    // the loaded names and looks
//   "experience": "ExperienceData",        // the loaded worker experience and price tables
//   "crewSize": "CrewSize",                // a loaded int upgrade: the crew limit
//   "hireListSize": "HireListSize",        // a loaded int upgrade: candidates per refresh
//   "hireListRefreshSeconds": 28800,       // wall-clock seconds between refreshes, 1 to 604800
//   "startingWorker": { worker },          // the first worker of a new game; not premium
//   "exclusiveWorker": { worker }          // the exclusive worker's template; premium
// }
// A worker: { "name": "Bob", "rarity": "Common", "level": 1, "visualsId": 0,   // required
//             "experience": 0, "unassignedAttributePoints": 0, "chopPowerLevel": 0,
//             "chopSpeedLevel": 0, "moveSpeedNormalLevel": 0, "moveSpeedCarryLevel": 0,
//             "assignedJobs": "All",     // or a list of "Chop", "Truncate", "Carry", "Command"
//             "waitFallTreeTime": 3, "selectable": true, "fireable": true, "premium": false,
//             "price": 0 }               // the optional members take these defaults
// Names are 1 to 24 characters without '<', '>' or control characters; levels 1 to 10000;
// experience 0 to 1e9; points and attribute levels 0 to 10000; wait 0 to 60 seconds; price 0 to
// 1e12; the look id must be one of the loaded looks. Unknown members are errors. Creates the
// asset "LumberjacksModel" (saved under "lumberjacks_data"), left disabled; nothing is created
// unless the whole file is valid.
Gameplay::Model::LumberjacksModel& LoadWorkforce(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
