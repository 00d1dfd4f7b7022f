#pragma once
#include "game/content/ContentReader.h"

#include <vector>

namespace Engine {
class AssetRegistry;
}
namespace Services {
class Currency;
}

namespace Content {

// The currencies, content/currencies.json:
// {
//   "currencies": [                        // at least one
//     { "asset": "Coins",                  // data asset name, unique among all assets
//       "id": "coins",                     // save key, unique among the currencies
//       "startAmount": 0,                  // balance of a new game, 0 to 2e307
//       "activeToken": "<sprite name=coin>",        // written after an amount in texts
//       "inactiveToken": "<sprite name=coin_off>",  // the greyed form, for prices out of reach
//       "textColor": "#FFD34D" }           // "#RRGGBB" or "#RRGGBBAA"
//   ]
// }
// Asset names and ids are letters, digits, '-' and '_'; tokens are non-empty; unknown
// members are errors. Nothing is created unless the whole file is valid.
std::vector<Services::Currency*> LoadCurrencies(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
