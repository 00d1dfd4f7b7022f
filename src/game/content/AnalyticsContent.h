#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}

namespace Content {

// The game's analytics events, content/analytics.json:
// {
//   "events": [
//     { "name": "CompanyLevelUpAnalyticsEvent", "kind": "stacked", "event": "CompanyLevelUp",
//       "gate": "CanSendAnalytics", "key": "analytics_company_level_up",
//       "sendEveryFire": false, "thresholds": "1.2.3.5.10" },
//     { "name": "LumberjackHiredAnalyticsEvent", "kind": "plain", "event": "LumberjackHired",
//       "gate": "CanSendAnalytics" }
//   ]
// }
// "kind" is plain (an AnalyticsEvent) or stacked (a StackedAnalyticsEvent). Names, events and
// keys are ids; names and keys are unique, and a key is no other saved asset's key. "gate" names
// a bool variable loaded before. A stacked event needs "thresholds" (whole numbers from 1,
// ascending, separated by ".") unless "sendEveryFire" is true, when it has none.
// Creates the assets disabled, after checking every entry: the caller enables all assets.
void LoadAnalytics(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
