/*
 * Checks the balances in the top bar against real runtime objects. A test changes a currency
 * amount or the company level, and the view writes text, colour, sprite and button state at once,
 * so those checks need no step in between; the fade of the glow does need time. Clicks travel the
 * other way, from the plus button over the event bus into the fixture's counter.
 */
#include "game/ui/CurrencyView.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"

#include <gtest/gtest.h>

namespace {

// The top bar as the shared interface builds it.
struct CurrencyViewTest : ::testing::Test {
    void SetUp() override {
        // The number format is global state; TearDown puts it back for other tests.
        Services::PriceFormatter::SetCultureForTests(Services::PriceFormatter::English);
        coins.Configure("Coins", 0);
        gems.Configure("Gems", 0);
        Engine::GameObject& canvas = rt.CreateObject("Canvas");
        canvas.AddComponent<Engine::UI::RectTransform>().FillParent();
        canvas.AddComponent<Engine::UI::Canvas>();
        bar = UI::HudPrefabs::BuildTopBar(canvas, &coins, &gems, &company);
        rt.Bus().Receive<UI::TabBar::OpenShopWindowEvent>().Subscribe([this](const auto&) { ++shopRequests; }).AddTo(life);
        rt.Step(1.0 / 60);
    }
    void TearDown() override { Services::PriceFormatter::ResetCulture(); }

    // Looks at direct children only and stops at the first of that name. Null means either no such
    // child or one without a T.
    template <typename T>
    T* Part(UI::CurrencyView* view, const char* child) {
        for (auto* t : view->GetTransform().Children())
            if (t->GetGameObject().Name() == child) return t->GetGameObject().GetComponent<T>();
        return nullptr;
    }

    // Must stay first: the models below are created from it, and life, declared later, is
    // destroyed before it and so ends the bus subscription while the bus still exists.
    Engine::Runtime rt;
    Services::Currency& coins = rt.Assets().Create<Services::Currency>("Coins");
    Services::Currency& gems = rt.Assets().Create<Services::Currency>("Gems");
    Gameplay::Model::CompanyModel& company = rt.Assets().Create<Gameplay::Model::CompanyModel>("CompanyModel");
    UI::HudPrefabs::TopBar bar;
    Engine::Rx::CompositeDisposable life;
    int shopRequests = 0;
};

TEST_F(CurrencyViewTest, ShowsEachBalanceInTheShortFormat) {
    auto* coinsText = Part<Engine::UI::Text>(bar.Coins, "AmountText");
    auto* gemsText = Part<Engine::UI::Text>(bar.Gems, "AmountText");
    ASSERT_TRUE(coinsText && gemsText);
    EXPECT_EQ(coinsText->Value, "0");
    coins.AddMoneySafe(1500);
    gems.AddMoneySafe(12.5);
    EXPECT_EQ(coinsText->Value, "1.5K");
    // 12.5 is shown whole and rounded up.
    EXPECT_EQ(gemsText->Value, "13");
    coins.Amount.SetValue(2.5e12);
    EXPECT_EQ(coinsText->Value, "2.5ab");
}

TEST_F(CurrencyViewTest, MoneyComingInMakesTheAmountGlowAndFadeBackSpendingDoesNot) {
    auto* text = Part<Engine::UI::Text>(bar.Coins, "AmountText");
    ASSERT_TRUE(text);
    const Engine::Color resting = text->TextColor;
    coins.AddMoneySafe(50);
    EXPECT_EQ(text->TextColor, UI::CurrencyView::PulseColor);
    // Sixty steps make one second, enough for the colour to return exactly.
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(text->TextColor, resting);
    // From 50 down to 20: the text follows but the colour stays.
    coins.Amount.SetValue(20);
    EXPECT_EQ(text->TextColor, resting);
    EXPECT_EQ(text->Value, "20");
}

TEST_F(CurrencyViewTest, ThePlusButtonOpensTheShopFromLevel5) {
    auto* button = Part<Engine::UI::Button>(bar.Coins, "PlusButton");
    auto* image = Part<Engine::UI::Image>(bar.Coins, "PlusButton");
    ASSERT_TRUE(button && image);

    company.Level.SetValue(4);
    EXPECT_EQ(image->SpriteId, UI::HudPrefabs::InactivePlusSprite);
    EXPECT_FALSE(button->Interactable);
    // A button that is not interactable refuses the click, so no event is counted.
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(shopRequests, 0);

    company.Level.SetValue(5);
    EXPECT_EQ(image->SpriteId, UI::HudPrefabs::ActivePlusSprite);
    EXPECT_TRUE(button->Interactable);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(shopRequests, 1);

    // The subscriptions end with the view's object.
    rt.Destroy(bar.Coins->GetGameObject());
    rt.Step(1.0 / 60);  // gone for good: a live subscription would now write into freed objects
    // Both things the view listened to change once more, the balance here and the level below.
    coins.AddMoneySafe(10);
    company.Level.SetValue(3);
    EXPECT_EQ(shopRequests, 1);
}

}  // namespace
