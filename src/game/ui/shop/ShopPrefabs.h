#pragma once
#include "engine/scene/Prefab.h"

namespace Content {
struct GameContent;
}
namespace Audio {
class Sound;
}
namespace Data {
class ShopOffersList;
}
namespace Engine {
class AssetRegistry;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services {
class Currency;
}
namespace Services::DailyReward {
class DailyRewardModel;
}

namespace UI::Shop {

// What the shop's templates are wired to; any pointer may be null.
struct ShopReferences {
    Services::Currency* Coins = nullptr;
    Services::Currency* Gems = nullptr;
    Services::DailyReward::DailyRewardModel* DailyRewardModel = nullptr;
    Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    const Data::ShopOffersList* Offers = nullptr;
    Audio::Sound* TradeSound = nullptr;

    static ShopReferences From(const Content::GameContent& content);
};

// The rows: "DailyRewardReadyCell" ("ClaimButton"), "DailyRewardClaimedCell" ("TimerText"),
// "CoinsCell" ("Offer1", "Offer2"... each with "AmountText" and "BuyButton" whose caption is
// the price).
Engine::Prefab DailyRewardReadyCellPrefab(const ShopReferences& refs);
Engine::Prefab DailyRewardClaimedCellPrefab(const ShopReferences& refs);
Engine::Prefab CoinsCellPrefab(const ShopReferences& refs);
// "ShopWindow": the tab's page between the top bar and the tab bar, with its rows under
// "Scroller". Made once, then shown and hidden.
Engine::Prefab ShopWindowPrefab(const ShopReferences& refs);

}  // namespace UI::Shop
