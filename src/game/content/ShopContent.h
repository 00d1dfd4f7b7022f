#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Data {
class ShopOffersList;
}

namespace Content {

// shop.json: {"dailyRewardTime": seconds between daily gifts, "coinOffers": [{"coins",
// "gems"}...]}. Creates "DailyRewardModel", "ShopOffersList" and "PassiveIncomeData".
Data::ShopOffersList& LoadShop(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
