/*
 * Tests the shop window's rows, the daily gift and the trade of gems for coins. MakeShop builds
 * the window from its prefab, and tests then find rows by name, click their buttons and compare
 * the shared balances, the row list and the toast text. A claim stores its timestamp, which swaps
 * the ready row for the countdown row until a periodic check finds that a full day has passed.
 */
#include "engine/render/Screen.h"
#include "game/content/GameContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ShopOffersList.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/income/IncomeFixture.h"
#include "game/ui/shop/CoinsCell.h"
#include "game/ui/shop/CoinsItem.h"
#include "game/ui/shop/DailyRewardClaimedCell.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/shop/ShopWindow.h"
#include "game/ui/windows/ToastMessage.h"

#include <vector>

using Services::DailyReward::DailyRewardModel;
using UI::Shop::CellType;
using UI::Shop::ShopWindow;

namespace {

struct ShopTest : Testing::IncomeFixture {
    Data::ShopOffersList& offers = assets.Create<Data::ShopOffersList>("ShopOffersList");
    ShopWindow* shop = nullptr;

    ShopTest() {
        offers.Offers = {{1000, 5}, {2500, 10}};
        MakeManager();
    }
    // The window goes under the canvas unless a parent is given. Row reads the stored `shop`
    // pointer, so this has to run before any row is looked up.
    ShopWindow& MakeShop(Engine::GameObject* parent = nullptr) {
        Engine::Prefab prefab =
            UI::Shop::ShopWindowPrefab(UI::Shop::ShopReferences::From(Content::GameContent::FromAssets(assets)));
        Engine::GameObject& obj = rt.CreateObject(prefab.Name, nullptr, &(parent ? parent : canvas)->GetTransform());
        prefab.Build(obj);
        shop = obj.GetComponent<ShopWindow>();
        Frames(2);  // the rows come at the end of the first frame and start on the next
        return *shop;
    }
    // Inactive children are skipped, so a row that was put away but still exists under the
    // scroller does not count as shown.
    Engine::GameObject* Row(const std::string& name) {
        for (Engine::Transform* t : ChildNamed(*shop, "Scroller")->GetTransform().Children())
            if (t->GetGameObject().Name() == name && t->GetGameObject().IsActiveSelf()) return &t->GetGameObject();
        return nullptr;
    }
    // A button or text by its path below `root`.
    static Engine::GameObject* At(Engine::GameObject* root, std::initializer_list<const char*> path) {
        // A name that is not found turns `root` into null, which then carries through the rest of
        // the path. The result is null and not a crash, also when the start is null.
        for (const char* name : path) {
            Engine::GameObject* next = nullptr;
            if (root)
                for (Engine::Transform* t : root->GetTransform().Children())
                    if (t->GetGameObject().Name() == name) next = &t->GetGameObject();
            root = next;
        }
        return root;
    }
    std::string Toast() const {
        auto* toast = manager->FindOpenWindow<UI::Windows::ToastMessage>();
        return toast ? TextOf(*toast, "MessageText") : "<none>";
    }
    int Now() { return rt.Clock().NowSeconds(); }
};

TEST(DailyReward, CountdownShowsWholeHoursAndTheMinutesLeft) {
    struct Case {
        int64_t remaining;
        const char* text;
    };
    // Both parts are cut down: 86399 s is one second short of a day and reads 23h 59m, and less
    // than a minute reads 0h 0m. Hours do not wrap, so a full day is 24h.
    for (Case c : {Case{86400, "24h 0m"}, Case{86399, "23h 59m"}, Case{3661, "1h 1m"}, Case{59, "0h 0m"}})
        EXPECT_EQ(UI::Shop::DailyRewardClaimedCell::CountdownText(c.remaining), c.text) << c.remaining;
}

TEST(DailyReward, ReadyAtZeroRemainingAndSavedAsItsRecord) {
    DailyRewardModel model;
    EXPECT_TRUE(model.IsReady(1700000000));  // never claimed
    model.LastClaimedTimestamp.SetValue(1000);
    // The limit is inclusive: one second short of a day is not ready, exactly 86400 s is. A stored
    // 0 means that nothing was claimed yet.
    EXPECT_FALSE(model.IsReady(1000 + 86399));
    EXPECT_TRUE(model.IsReady(1000 + 86400));
    EXPECT_EQ(model.GetStringValue(), R"({"LastClaimedTimestamp":1000})");
    model.SetStringValue(R"({"LastClaimedTimestamp":77})");
    EXPECT_EQ(model.LastClaimedTimestamp.Value(), 77);
    // A value of the wrong type must throw before anything is stored, so 77 survives.
    EXPECT_THROW(model.SetStringValue(R"({"LastClaimedTimestamp":"x"})"), Engine::JsonError);
    EXPECT_EQ(model.LastClaimedTimestamp.Value(), 77);
    model.ResetTimer();
    EXPECT_EQ(model.GetStringValue(), R"({"LastClaimedTimestamp":0})");
}

TEST_F(ShopTest, RowsFollowTheGiftAndTheBonusSwitch) {
    MakeShop();
    EXPECT_EQ(shop->Cells(), (std::vector<CellType>{CellType::DailyRewardReady, CellType::Coins}));
    EXPECT_EQ(shop->GetCellViewSize(0), 332);
    EXPECT_EQ(shop->GetCellViewSize(1), 630);
    EXPECT_EQ(ShopWindow::CellViewSize(CellType::DailyRewardClaimed), 332);
    // A type without a row of its own falls back to 100 and leaves a log entry instead of failing.
    EXPECT_EQ(ShopWindow::CellViewSize(CellType(7)), 100);
    EXPECT_TRUE(log.Sink.Contains("Unsupported cell type \"7\""));

    bonusOffers.SetCurrentValue(false);
    Frames(1);  // reloaded at the end of the frame
    EXPECT_EQ(shop->Cells(), (std::vector<CellType>{CellType::Coins}));
    EXPECT_EQ(Row("DailyRewardReadyCell"), nullptr);
}

TEST_F(ShopTest, BothRowsFitBetweenTheTopBarAndTheTabBarFrom800x600To1920x1080) {
    canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
    UI::HudPrefabs::SetUpScreenScaling(*canvas);
    // Where the tab bar puts its windows.
    Engine::GameObject& area = rt.CreateObject("TabContent", nullptr, &canvas->GetTransform());
    auto& areaRect = area.AddComponent<Engine::UI::RectTransform>();
    areaRect.FillParent();
    // The area is inset by both bars, so a row outside its rectangle would lie under one of them.
    areaRect.OffsetMin = Engine::Vector2(0, UI::HudPrefabs::TopBarHeight);
    areaRect.OffsetMax = Engine::Vector2(0, -UI::ShellPrefabs::TabBarHeight);
    MakeShop(&area);
    struct Size {
        int W, H;
    };
    for (Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        rt.GetScreen().SetSize(size.W, size.H);
        canvas->GetComponent<Engine::UI::Canvas>()->MatchWidthOrHeight = 1;  // as the adaptor sets it for these
        const Engine::UI::Rect window = Engine::UI::CanvasLayout::RectOf(area);
        for (const char* row : {"DailyRewardReadyCell", "CoinsCell"}) {
            ASSERT_NE(Row(row), nullptr) << row;
            const Engine::UI::Rect r = Engine::UI::CanvasLayout::RectOf(*Row(row));
            EXPECT_TRUE(r.Min.y >= window.Min.y && r.Max.y <= window.Max.y)
                << row << " from " << r.Min.y << " to " << r.Max.y << ", the tab from " << window.Min.y << " to "
                << window.Max.y << " at " << size.W << "x" << size.H;
        }
    }
    rt.GetScreen().Reset();
}

TEST_F(ShopTest, ClaimingGivesTwentyGemsAndCountsDownUntilTheFirstCheckAfterADay) {
    MakeShop();
    gems.Amount.SetValue(1);
    auto* claim = At(Row("DailyRewardReadyCell"), {"Card", "ClaimButton"});
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->GetComponent<Engine::UI::Button>()->Click());
    // Checked straight after the click: the gems are added to the 1 already there, and the list
    // has swapped its first row without waiting for a frame.
    EXPECT_EQ(gems.Amount.Value(), 21);
    EXPECT_EQ(daily.LastClaimedTimestamp.Value(), Now());
    EXPECT_EQ(shop->Cells().front(), CellType::DailyRewardClaimed);
    auto* timer = At(Row("DailyRewardClaimedCell"), {"Card", "TimerText"});
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetComponent<Engine::UI::Text>()->Value, "24h 0m");

    Wait(86400 - 60);
    Frames(61);  // past the next 15 s check
    // With under a minute left the text already reads 0h 0m, but the gift is still locked, as
    // readiness goes by exact seconds. The text is read through the earlier pointer, so the row
    // must stay the same object while it counts.
    EXPECT_EQ(timer->GetComponent<Engine::UI::Text>()->Value, "0h 0m");
    EXPECT_EQ(shop->Cells().front(), CellType::DailyRewardClaimed);
    Wait(60);
    Frames(61);
    EXPECT_EQ(shop->Cells().front(), CellType::DailyRewardReady);
}

TEST_F(ShopTest, CoinOffersTradeGemsDownToZeroAndSayWhenGemsAreShort) {
    MakeShop();
    coins.Amount.SetValue(0);
    // Exactly the price of the first offer, so the purchase must be allowed at equality and leave
    // zero gems.
    gems.Amount.SetValue(5);
    auto* offer = At(Row("CoinsCell"), {"Card", "Offer1"});
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(TextOf(*offer->GetComponent<UI::Shop::CoinsItem>(), "AmountText"), "1K");
    auto* buy = At(offer, {"BuyButton"})->GetComponent<Engine::UI::Button>();
    EXPECT_EQ(At(offer, {"BuyButton", "Label"})->GetComponent<Engine::UI::Text>()->Value, "5 <g>");
    EXPECT_FALSE(buy->Dimmed);

    ASSERT_TRUE(buy->Click());
    EXPECT_EQ(coins.Amount.Value(), 1000);
    EXPECT_EQ(gems.Amount.Value(), 0);
    EXPECT_TRUE(buy->Dimmed) << "an offer the gems do not cover looks disabled";
    EXPECT_TRUE(buy->Interactable) << "and its click still says why";
    EXPECT_EQ(Toast(), "+1K<c>");
    Frames(5);  // gone after a second
    EXPECT_EQ(Toast(), "<none>");

    // The button is dimmed but still takes the click. Nothing may be traded now, and the toast
    // gives the reason.
    ASSERT_TRUE(buy->Click());
    EXPECT_EQ(coins.Amount.Value(), 1000);
    EXPECT_EQ(Toast(), "Not enough gems!");
    // This message stays longer than the "+1K" one: that was gone after 5 frames, while this is
    // still up after 16 and gone by 24.
    Frames(16);
    EXPECT_EQ(Toast(), "Not enough gems!");
    Frames(8);
    EXPECT_EQ(Toast(), "<none>");
}

}  // namespace
