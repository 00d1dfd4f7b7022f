/*
 * Builds the shop page and its three kinds of row as prefabs: a name plus a function that fills a
 * given root object. The page's prefab hands the row prefabs to its ShopWindow, which runs them
 * when it needs a new view. Each function makes its widgets first, then passes pointers to them,
 * with the services from ShopReferences, to the component that runs them. The pointers are copied
 * into the functions, so the objects behind them must outlive the prefabs.
 */
#include "game/ui/shop/ShopPrefabs.h"

#include "game/content/GameContent.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/data/ShopOffersList.h"
#include "game/services/Currency.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/shop/CoinsCell.h"
#include "game/ui/shop/CoinsItem.h"
#include "game/ui/shop/DailyRewardClaimedCell.h"
#include "game/ui/shop/DailyRewardReadyCell.h"
#include "game/ui/shop/ShopWindow.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/variables/BoolVariable.h"
#include "game/ui/styles/InterfaceIcons.h"

#include <fmt/format.h>

namespace UI::Shop {

using Engine::GameObject;
using Engine::Vector2;
using B = UI::Utils::WidgetBuilders;

namespace {
const Engine::Color BuyColor{0.32f, 0.55f, 0.25f, 1};

// A row's card, inset from the row's edges.
GameObject& Card(GameObject& root) {
    GameObject& card = B::Filled(root, "Card");
    auto* rect = card.GetComponent<Engine::UI::RectTransform>();
    // Offsets count from the card's anchors, so the far edges take negative values: 8 units come
    // off each side and 6 off top and bottom, leaving 12 between the cards of adjoining rows.
    rect->OffsetMin = Vector2(8, 6);
    rect->OffsetMax = Vector2(-8, -6);
    B::Image(card, "panel", B::CellColor, true);
    return card;
}
}  // namespace

// Copies pointers and owns nothing; pointers set in the content after this call do not reach the
// result.
ShopReferences ShopReferences::From(const Content::GameContent& content) {
    ShopReferences r;
    r.Coins = content.Coins;
    r.Gems = content.Gems;
    r.DailyRewardModel = content.DailyReward;
    r.BonusOffersEnabled = content.Variables.BonusOffersEnabled;
    r.Offers = content.ShopOffers;
    r.TradeSound = content.Sounds.Coin;
    return r;
}

Engine::Prefab DailyRewardReadyCellPrefab(const ShopReferences& refs) {
    // Captured by value because the function runs after this call has returned, when the caller's
    // object may be gone; the other prefabs here do the same.
    return {"DailyRewardReadyCell", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>();
                GameObject& card = Card(root);
                B::Text(card, "Title", "Daily reward", Vector2(0.5f, 0.2f), Vector2(400, 32));
                // Without a gem currency the text shows the amount alone instead of reading
                // through a null pointer.
                const std::string gem = refs.Gems ? refs.Gems->InTextActiveToken : "";
                B::Text(card, "RewardText", fmt::format("{} {}", DailyRewardReadyCell::RewardGems, gem),
                        Vector2(0.5f, 0.45f), Vector2(300, 32));
                auto& claim = B::Button(card, "ClaimButton", "Claim", Vector2(0.5f, 0.76f), Vector2(220, 44));
                B::Image(claim.GetGameObject(), "panel", BuyColor, true);
                DailyRewardReadyCell::Setup s;
                s.ClaimButton = &claim;
                s.PremiumCurrency = refs.Gems;
                s.DailyRewardModel = refs.DailyRewardModel;
                root.AddComponent<DailyRewardReadyCell>(s);
            }};
}

Engine::Prefab DailyRewardClaimedCellPrefab(const ShopReferences& refs) {
    return {"DailyRewardClaimedCell", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>();
                GameObject& card = Card(root);
                B::Text(card, "Title", "Daily reward", Vector2(0.5f, 0.2f), Vector2(400, 32));
                B::Text(card, "WaitText", "Next reward in", Vector2(0.5f, 0.48f), Vector2(400, 32));
                DailyRewardClaimedCell::Setup s;
                s.TimerText = &B::Text(card, "TimerText", "", Vector2(0.5f, 0.74f), Vector2(300, 36));
                s.DailyRewardModel = refs.DailyRewardModel;
                root.AddComponent<DailyRewardClaimedCell>(s);
            }};
}

Engine::Prefab CoinsCellPrefab(const ShopReferences& refs) {
    return {"CoinsCell", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>();
                GameObject& card = Card(root);
                B::Text(card, "Title", "Coins", Vector2(0.5f, 0.1f), Vector2(400, 32));
                std::vector<CoinsItem*> items;
                // Counted when the row is built, not when the prefab is made. A null or empty list
                // gives 0 and the loop does not run, so the divisions by n below never meet a
                // zero.
                const size_t n = refs.Offers ? refs.Offers->Offers.size() : 0;
                for (size_t i = 0; i < n; ++i) {
                    const auto& offer = refs.Offers->Offers[i];
                    const std::string name = fmt::format("Offer{}", i + 1);
                    // The middle of the i-th of n equal columns, as a fraction of the card's
                    // width: 3 offers stand at 0.167, 0.5 and 0.833.
                    const float x = (float(i) + 0.5f) / float(n);
                    GameObject& item = B::Child(card, name.c_str(), Vector2(x, 0.58f), Vector2(170, 220));
                    item.SetActive(false);  // the parts first, then the life cycle
                    B::Image(item, "panel", Engine::Color{0.26f, 0.32f, 0.27f, 1}, true);
                    // Bigger offers, bigger heaps.
                    const auto& heaps = ::UI::Styles::InterfaceIcons::CoinOffers;
                    // Integer arithmetic spreads the pictures over the offers: 3 pictures and 6
                    // offers give 0, 0, 1, 1, 2, 2, while 2 offers give 0 and 1. As i is below n,
                    // the index stays in range. Position decides, not the reward, so the list must
                    // run from small to large.
                    B::Image(B::Child(item, "Icon", Vector2(0.5f, 0.22f), Vector2(56)), heaps[i * heaps.size() / n],
                             Engine::Color{1, 1, 1, 1}, false);
                    CoinsItem::Setup s;
                    s.Reward = offer.Reward;
                    s.Price = offer.Price;
                    s.AmountText = &B::Text(item, "AmountText", "", Vector2(0.5f, 0.5f), Vector2(160, 32));
                    s.Button = &B::Button(item, "BuyButton", "", Vector2(0.5f, 0.8f), Vector2(140, 44));
                    B::Image(s.Button->GetGameObject(), "panel", BuyColor, true);
                    // The price label is the button's first child. A button without children, or
                    // with another object ahead of its caption, would break this lookup.
                    s.PriceText = s.Button->GetGameObject().GetTransform().Children().front()->GetGameObject()
                                      .GetComponent<Engine::UI::Text>();
                    s.NormalCurrency = refs.Coins;
                    s.PremiumCurrency = refs.Gems;
                    s.TradeSound = refs.TradeSound;
                    items.push_back(&item.AddComponent<CoinsItem>(s));
                    item.SetActive(true);
                }
                root.AddComponent<CoinsCell>(std::move(items));
            }};
}

Engine::Prefab ShopWindowPrefab(const ShopReferences& refs) {
    return {"ShopWindow", [refs](GameObject& root) {
                root.AddComponent<Engine::UI::RectTransform>().FillParent();
                B::Page(root, B::PageColor);
                B::Text(root, "Title", "Shop", Vector2(0.5f, 0), Vector2(400, 40), Vector2(0, 28));
                // Room for one gift row and the coins row: (332 + 630) * 0.46 = 442.52 units. Both
                // gift rows measure the same, so the viewport fits whichever is listed.
                const float rows = (ShopWindow::CellViewSize(CellType::DailyRewardReady) +
                                    ShopWindow::CellViewSize(CellType::Coins)) *
                                   ShopWindow::DisplayScale;
                // The position is the centre's, with y growing downward: 52 + 221.26 = 273.26 puts
                // the top edge at 52, just below the title, which ends at 28 + 20 = 48.
                GameObject& scroller =
                    B::Child(root, "Scroller", Vector2(0.5f, 0), Vector2(640, rows), Vector2(0, 52 + rows / 2));
                ShopWindow::Setup s;
                s.Scroller = &scroller;
                s.DailyRewardReadyTemplate = DailyRewardReadyCellPrefab(refs);
                s.DailyRewardClaimedTemplate = DailyRewardClaimedCellPrefab(refs);
                s.CoinsTemplate = CoinsCellPrefab(refs);
                s.DailyRewardModel = refs.DailyRewardModel;
                s.BonusOffersEnabled = refs.BonusOffersEnabled;
                Windows::Window::Parts parts;
                parts.CloseButtons.push_back(
                    &B::StyleAsClose(B::Button(root, "CloseButton", "X", Engine::Vector2(1, 0), Engine::Vector2(64, 64), Engine::Vector2(-50, 40))));
                root.AddComponent<ShopWindow>(std::move(parts), std::move(s));
            }};
}

}  // namespace UI::Shop
