#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}

namespace Content {

// The company upgrades, content/upgrades.json:
// {
//   "coins": "Coins",                          // the loaded currency upgrades are paid with
//   "companyModel": "CompanyModel",            // the loaded company (its level gates upgrades)
//   "wasOpened": "UpgradesWindowWasOpened",    // a loaded bool variable
//   "upgrades": [                              // at least one
//     { "name": "TruckCapacity",               // asset name, an id no other asset has
//       "persistenceId": "upgrade_truck_capacity",  // save key, an id no other saved asset uses
//       "displayName": "Truck capacity", "description": "Logs a truck takes per trip.",
//       "icon": "icon_truck_capacity", "units": "logs",
//       "kind": "int",                         // "int" or "double"
//       "fixedDecimals": false,                // optional, false; only for "double"
//       "maxLevel": 20,                        // 1 to 1000: the length of every table
//       "effect": { generator }, "price": { generator }, "levelNeeded": { generator } }
//   ]
// }
// A generator is as in company.json but without "count" (the max level gives the length),
// with at most maxLevel fixed values. Generated at load and checked: effects from 0 (whole
// numbers up to 1e9 for "int"), prices from 0 to 1e9 coins, company levels from 1 to 10000.
// Creates one IntCompanyAttribute or DoubleCompanyAttribute per entry and the list
// "CompanyAttributesList"; nothing is created unless the whole file is valid.
Services::CompanyAttributes::CompanyAttributesList& LoadUpgrades(const ContentNode& root,
                                                                 Engine::AssetRegistry& assets);

}  // namespace Content
