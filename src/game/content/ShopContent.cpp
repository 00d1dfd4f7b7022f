/*
 * Reads the daily reward time and the coin offers into their assets, and creates the passive
 * income data alongside them.
 */
#include "game/content/ShopContent.h"

#include "engine/scene/DataAsset.h"
#include "game/data/ShopOffersList.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/passiveincome/PassiveIncomeData.h"

namespace Content {

namespace {
// Stays below 2147483647, the largest value of a 32-bit int.
constexpr int MaxAmount = 1000000000;

// Serves for seconds, coins and gems alike; zero is refused, so an offer cannot be free or empty.
int PositiveAmount(const ContentNode& node) {
    const int v = node.Int();
    if (v <= 0 || v > MaxAmount) node.Fail("a whole number from 1 to 1000000000");
    return v;
}
}  // namespace

Data::ShopOffersList& LoadShop(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"dailyRewardTime", "coinOffers"});
    auto& daily = assets.Create<Services::DailyReward::DailyRewardModel>("DailyRewardModel");
    daily.DailyRewardTime = PositiveAmount(root.Field("dailyRewardTime"));

    auto& list = assets.Create<Data::ShopOffersList>("ShopOffersList");
    auto offers = root.Field("coinOffers");
    for (const ContentNode& o : offers.Items()) {
        o.AllowOnly({"coins", "gems"});
        // Coins come first, then gems. Braces evaluate from left to right, so with both values bad
        // the error names the coins.
        list.Offers.push_back({PositiveAmount(o.Field("coins")), PositiveAmount(o.Field("gems"))});
    }
    if (list.Offers.empty()) offers.Fail("at least one offer");

    // The vault's data has no tuning of its own; it is made here with the other income assets.
    assets.Create<Services::PassiveIncome::PassiveIncomeData>("PassiveIncomeData");
    return list;
}

}  // namespace Content
