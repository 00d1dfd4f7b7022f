/*
 * Runs the booster offers, their windows and the clock's speed-up in one test scene on a simulated
 * clock. The fixture creates the models, hands them to the service and advances time in steps of
 * 1/60 s. Offers and running boosters are state in BoostersModel: the service raises an offer and
 * opens a window for a kind, a button there keeps or ends the offer, and yes starts the booster,
 * which the tests read back from the same model. Offers and tapped time count real seconds, while
 * game timers follow TimeScale.
 */
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"
#include "game/gameplay/systems/boosters/BoostersService.h"
#include "game/ui/boosters/ActiveBoosterView.h"
#include "game/ui/boosters/BoosterOfferView.h"
#include "game/ui/boosters/BoosterPrefabs.h"
#include "game/ui/boosters/BoosterQuestionWindow.h"
#include "game/ui/boosters/BoosterTimeText.h"
#include "game/ui/boosters/BoosterWindow.h"
#include "game/ui/boosters/NinjaWindow.h"
#include "game/ui/boosters/RabbitWindow.h"
#include "game/ui/boosters/SpeedUpTimeView.h"
#include "game/ui/boosters/SpeedUpWindow.h"
#include "game/ui/windows/WindowDescriptor.h"
#include "game/ui/windows/WindowsFixture.h"

#include <set>

using Gameplay::Model::BoostersModel;
using Gameplay::Model::BoosterType;
using Gameplay::Systems::Boosters::BoostersService;
using UI::Boosters::RabbitWindow;
using UI::Boosters::SpeedUpTimeView;

namespace {

// The interface scene with the boosters model, the company and the offer service.
struct BoostersUi : Testing::WindowsFixture {
    static constexpr double Step = 1.0 / 60;
    BoostersModel& boosters = assets.Create<BoostersModel>(BoostersModel::AssetName);
    Gameplay::Model::CompanyModel& company = assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
    Data::MapSubLevel& sub = assets.Create<Data::MapSubLevel>("1-1");
    BoostersService* service = nullptr;

    // The simulated clock keeps a booster's wall-clock end under the test's control. Durations are
    // set before the service is made, and the rabbit's 30 is what its window later shows as "Time:
    // 30s".
    BoostersUi() {
        rt.Clock().UseSimulated(1'800'000'000.0);
        boosters.Duration(Gameplay::Model::BoosterType::SpeedUp) = 60;
        boosters.Duration(Gameplay::Model::BoosterType::Ninja) = 60;
        boosters.Duration(Gameplay::Model::BoosterType::Rabbit) = 30;
        MakeManager();
        service = &rt.CreateObject("Services").AddComponent<BoostersService>(&company, &boosters);
    }
    // Rounds to the nearest whole step, since s / Step can land just below an integer and a bare
    // cast would then lose a frame: 0.1 gives int(6.5) = 6 steps. These are real seconds, as
    // TimeScale does not change the number of steps.
    void Seconds(double s) {
        for (int i = 0; i < int(s / Step + 0.5); ++i) rt.Step(Step);
    }
    // Called by the tests that need it and not by the constructor, so the others see the scale
    // without this view. MaxTime is the cap on banked time that the tap test checks.
    SpeedUpTimeView& MakeTimeView() {
        auto& obj = rt.CreateObject("SpeedUpButton", nullptr, &canvas->GetTransform());
        auto& button = obj.AddComponent<Engine::UI::Button>();
        auto& fill = obj.AddComponent<Engine::UI::Image>();
        SpeedUpTimeView::Setup s;
        s.Button = &button;
        s.FillImage = &fill;
        s.BoostersModel = &boosters;
        s.MaxTime = 1.5f;
        return obj.AddComponent<SpeedUpTimeView>(s);
    }
    // Game time per real time: 1 plainly, 2 with tapped time, 3 under the SpeedUp booster, 0 while
    // the clock is held.
    double Scale() { return rt.GetTime().TimeScale; }
    // A part of a booster window's panel.
    static Engine::GameObject* PanelPart(Engine::Component& window, const std::string& name) {
        Engine::GameObject* panel = ChildNamed(window, "Panel");
        auto* rect = panel ? panel->GetComponent<Engine::UI::RectTransform>() : nullptr;
        return rect ? ChildNamed(*rect, name) : nullptr;
    }
    static Engine::UI::Button& PanelButton(Engine::Component& window, const std::string& name) {
        return *PanelPart(window, name)->GetComponent<Engine::UI::Button>();
    }
    // An absent part gives "<missing>", so a failed comparison shows the reason. PanelButton has
    // no such fallback and needs the part to exist.
    static std::string PanelText(Engine::Component& window, const std::string& name) {
        Engine::GameObject* part = PanelPart(window, name);
        return part ? part->GetComponent<Engine::UI::Text>()->Value : "<missing>";
    }
};

// Rows that share the plain question class are told apart by their kind: each opens its own
// window once, and yes starts the row's booster.
struct BoosterQuestion : Testing::WindowsFixture {};

// Both rows use BoosterQuestionWindow, so the class cannot tell them apart and the name decides.
// Opening the second row first matters: a lookup that took the first row of that class would
// return "FirstWindow" here.
TEST_F(BoosterQuestion, RowsSharingTheClassOpenByKindAndStartTheirOwnBooster) {
    auto& boosters = assets.Create<BoostersModel>(BoostersModel::AssetName);
    boosters.Duration(BoosterType::Ninja) = 60;
    boosters.Duration(BoosterType::SpeedUp) = 60;
    rt.Clock().UseSimulated(1'800'000'000.0);
    auto& list = assets.Create<UI::Windows::WindowsList>("Questions");
    const UI::Windows::WindowFrame frame{720, 500, -10};
    using UI::Boosters::BoosterPrefabs;
    using UI::Boosters::BoosterQuestionWindow;
    for (auto [kind, type] : {std::pair{"FirstWindow", BoosterType::Ninja}, std::pair{"SecondWindow", BoosterType::SpeedUp}})
        list.Windows.push_back(UI::Windows::WindowTemplate::Of<BoosterQuestionWindow>(
            BoosterPrefabs::PlainQuestion({kind, "Title", "Message", "Yes", type}, {}, &boosters, frame)));
    auto& windows = MakeManager(&list);

    auto* second = windows.OpenWindow<UI::Boosters::BoosterWindow>("SecondWindow");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject().Name(), "SecondWindow");
    auto* first = windows.OpenWindow<UI::Boosters::BoosterWindow>("FirstWindow");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(windows.OpenWindow<UI::Boosters::BoosterWindow>("SecondWindow"), second);
    EXPECT_EQ(windows.OpenWindows().size(), 2u);
    EXPECT_EQ(windows.OpenWindow<UI::Boosters::BoosterWindow>("NoSuchWindow"), nullptr);

    // One click must call back once, start the clicked row's SpeedUp and not Ninja, and leave the
    // other window open, all without a step in between.
    int closed = 0;
    second->Init([&] { ++closed; });
    BoostersUi::PanelButton(*second, "YesButton").Click();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(boosters.Enabled(BoosterType::SpeedUp));
    EXPECT_FALSE(boosters.Enabled(BoosterType::Ninja));
    EXPECT_EQ(windows.OpenWindows().size(), 1u);
}

TEST_F(BoostersUi, TheSpeedUpBoosterTriplesTheClockUntilItEndsAndEveryGameTimerFollows) {
    MakeTimeView();
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    boosters.Start(BoosterType::SpeedUp);
    Seconds(0.1);
    EXPECT_DOUBLE_EQ(Scale(), 3.0);
    double game = rt.GetTime().GameTime;
    int ticks = 0;
    // The interval runs on game time: 10 real seconds at scale 3 are 30 game seconds, hence about
    // 30 ticks. The tolerance of one allows for a tick on the edge of the span.
    auto timer = Engine::Rx::Interval(rt.GetScheduler(), 1.0).Subscribe([&](const long&) { ++ticks; });
    Seconds(10);
    EXPECT_NEAR(rt.GetTime().GameTime - game, 30.0, 0.1);
    EXPECT_NEAR(ticks, 30, 1);
    rt.Clock().UseSimulated(rt.Clock().Now() + 60);  // the booster's wall-clock time runs out
    Seconds(0.1);
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    // The subscription holds a reference to the local `ticks`, so it has to end before that
    // variable does.
    timer.Dispose();
}

TEST_F(BoostersUi, TapsSpeedTheClockUpOnRealTimeAndNeverBankMoreThanTheCap) {
    auto& view = MakeTimeView();
    auto* button = view.GetGameObject().GetComponent<Engine::UI::Button>();
    Seconds(0.1);
    for (int i = 0; i < 5; ++i) button->Click();
    EXPECT_TRUE(view.IsOn());
    EXPECT_FLOAT_EQ(view.SpeedUpTimeRemaining(), 1.5f);
    // The change takes 0.1 s of real time and lies between its ends meanwhile.
    rt.Step(0.05);
    EXPECT_GT(Scale(), 1.0);
    EXPECT_LT(Scale(), 2.0);
    Seconds(0.1);
    EXPECT_DOUBLE_EQ(Scale(), 2.0);
    // With the booster the tap doubles the tripled clock.
    boosters.Start(BoosterType::SpeedUp);
    // About 0.15 s of the 1.5 is used by now, so adding 1 would give 2.35 without the cap. Capped
    // at 1.5, the bank still has 1.0 after 0.5 s and is empty 1.2 s later; uncapped, 0.65 would
    // remain and the view would still be on.
    view.AddSpeedUpTime(1);
    Seconds(0.5);
    EXPECT_TRUE(view.IsOn());
    Seconds(1.2);
    EXPECT_FALSE(view.IsOn());
    Seconds(0.2);
    EXPECT_DOUBLE_EQ(Scale(), 3.0);
}

TEST_F(BoostersUi, AStoppedClockIsLeftAloneByTheTimeView) {
    auto& view = MakeTimeView();
    Seconds(0.1);
    view.AddSpeedUpTime(1);
    Seconds(0.2);
    rt.GetTime().TimeScale = 0;  // the terms window holds the clock
    boosters.Start(BoosterType::SpeedUp);
    // The held clock also holds the bank: 0.2 of the 1 s was used before, and 0.8 must be left
    // after these two seconds.
    Seconds(2);
    EXPECT_DOUBLE_EQ(Scale(), 0.0);
    EXPECT_TRUE(view.IsOn());
    EXPECT_NEAR(view.SpeedUpTimeRemaining(), 0.8, 0.02);
    // Once released, the 0.8 s runs out within the next second, which leaves 0.2 s for the change
    // to the booster's scale.
    rt.GetTime().TimeScale = 1;
    Seconds(1);
    EXPECT_FALSE(view.IsOn());
    EXPECT_DOUBLE_EQ(Scale(), 3.0);
}

TEST_F(BoostersUi, OffersStartAtLevelThreeAfterTenSecondsAndRotateOnRealTime) {
    Seconds(20);
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());  // level 1: the countdown stands
    // The ten seconds count from here. The 20 s spent at level 1 earn no credit, as nothing is
    // offered 9.9 s later.
    company.Level.SetValue(3);
    Seconds(9.9);
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());
    Seconds(0.2);
    ASSERT_TRUE(service->IsDisplayed());
    EXPECT_NEAR(boosters.BoosterOfferTimeRemaining, 29.9, 0.05);
    // The speed-up does not shorten the offer: it counts real time.
    rt.GetTime().TimeScale = 3;
    // Counted in game time at scale 3, the 30 s offer would be over after about 10 real seconds.
    // It lasts through these 29.8 and ends within the next 0.2.
    Seconds(29.8);
    EXPECT_TRUE(boosters.AnyBoosterOfferRunning());
    Seconds(0.2);
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());
    // Once an offer was shown the level no longer matters.
    company.Level.SetValue(1);
    Seconds(29.9);
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());
    Seconds(0.2);
    EXPECT_TRUE(boosters.AnyBoosterOfferRunning());
    service->HideCurrent();
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());
    EXPECT_FLOAT_EQ(service->NextDisplayTimeRemaining(), 30);
}

// Assumes no order of types and stops once three were seen. A round takes 10.1 + 20 = 30.1 s, just
// over the 30 s wait between offers. If the draw were even, 40 offers would miss a type with a
// chance of about 3 * (2/3)^40, below one in a million.
TEST_F(BoostersUi, EveryTypeIsOffered) {
    company.Level.SetValue(3);
    std::set<BoosterType> seen;
    for (int i = 0; i < 40 && seen.size() < 3; ++i) {
        Seconds(10.1);
        if (boosters.AnyBoosterOfferRunning()) seen.insert(boosters.BoosterOfferType);
        service->OnClosed();
        Seconds(20);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BoostersUi, TheWindowsAnswerTheOfferAndTheCloseButtonLeavesItRunning) {
    company.Level.SetValue(3);
    Seconds(10.1);
    ASSERT_TRUE(boosters.AnyBoosterOfferRunning());

    // Ninja is opened whatever type is on offer at this moment. The close button must leave that
    // offer running, while no ends it and restarts the 30 s wait.
    service->ShowBoosterWindow(BoosterType::Ninja);
    Seconds(0.1);
    auto* ninja = manager->FindOpenWindow<UI::Boosters::NinjaWindow>();
    ASSERT_TRUE(ninja);
    PanelButton(*ninja, "CloseButton").Click();
    Seconds(0.1);
    EXPECT_FALSE(manager->FindOpenWindow<UI::Boosters::NinjaWindow>());
    EXPECT_TRUE(boosters.AnyBoosterOfferRunning());
    EXPECT_FALSE(boosters.NinjaEnabled());

    service->ShowBoosterWindow(BoosterType::Ninja);
    Seconds(0.1);
    ninja = manager->FindOpenWindow<UI::Boosters::NinjaWindow>();
    PanelButton(*ninja, "NoButton").Click();
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());
    EXPECT_FALSE(boosters.NinjaEnabled());
    EXPECT_FLOAT_EQ(service->NextDisplayTimeRemaining(), 30);

    Seconds(30.1);
    ASSERT_TRUE(boosters.AnyBoosterOfferRunning());
    service->ShowBoosterWindow(BoosterType::SpeedUp);
    Seconds(0.1);
    auto* speedUp = manager->FindOpenWindow<UI::Boosters::SpeedUpWindow>();
    ASSERT_TRUE(speedUp);
    PanelButton(*speedUp, "YesButton").Click();
    EXPECT_TRUE(boosters.SpeedUpEnabled());
    EXPECT_DOUBLE_EQ(Scale(), 3.0);  // at once, before any time view runs
    EXPECT_FALSE(boosters.AnyBoosterOfferRunning());
    Seconds(0.1);
    EXPECT_FALSE(manager->FindOpenWindow<UI::Boosters::SpeedUpWindow>());
}

TEST_F(BoostersUi, TheRabbitWindowShowsItsRangesAndCanDrawTheirTopEnds) {
    struct Case {
        int globalIndex;
        const char* coins;
        const char* gems;
    };
    for (Case c : {Case{1, "<c> 50-100", "<g> 1-3"}, Case{4, "<c> 300-400", "<g> 1-12"}}) {
        sub.GlobalIndex = c.globalIndex;
        levelModel.LoadData({}, &sub);
        auto* window = manager->OpenWindow<RabbitWindow>();
        ASSERT_TRUE(window);
        window->Init([] {});
        EXPECT_EQ(PanelText(*window, "TimeText"), "Time: 30s");
        EXPECT_NE(PanelText(*window, "NormalCurrencyText").find(c.coins), std::string::npos)
            << PanelText(*window, "NormalCurrencyText");
        EXPECT_NE(PanelText(*window, "PremiumCurrencyText").find(c.gems), std::string::npos);
        window->Close();
        Seconds(0.1);
    }
    sub.GlobalIndex = 1;
    std::set<double> gemsDrawn;
    double coinsMin = 1e9, coinsMax = 0;
    // Rewards differ from draw to draw, so many are collected: the gems must hit 1, 2 and the top
    // end 3, while the coins are held to their bounds. The start values 1e9 and 0 give way to the
    // first draw.
    for (int i = 0; i < 200; ++i) {
        auto* window = manager->OpenWindow<RabbitWindow>();
        window->Init([] {});
        PanelButton(*window, "YesButton").Click();
        gemsDrawn.insert(boosters.CurrentPremiumReward);
        coinsMin = std::min(coinsMin, boosters.CurrentNormalReward);
        coinsMax = std::max(coinsMax, boosters.CurrentNormalReward);
        // Rounds to a single step, so 200 rounds take about 3.3 s and stay well inside the
        // rabbit's 30 s.
        Seconds(0.02);
    }
    EXPECT_EQ(gemsDrawn, (std::set<double>{1, 2, 3}));
    EXPECT_GE(coinsMin, 50);
    EXPECT_LE(coinsMax, 100);
    EXPECT_TRUE(boosters.RabbitEnabled());
}

// Each kind's offer opens its own window through its row, and the window's own Init runs (the
// rabbit's draws its ranges there); a yes starts that kind alone.
TEST_F(BoostersUi, EveryKindOpensItsOwnWindowWhoseYesStartsItAlone) {
    for (const auto& kind : Gameplay::Systems::Boosters::BoosterKinds()) {
        const std::string name(Gameplay::Model::ToString(kind.Type));
        SCOPED_TRACE(name);
        if (boosters.Duration(kind.Type) <= 0) boosters.Duration(kind.Type) = 60;  // a kind the fixture does not know
        service->ShowBoosterWindow(kind.Type);
        Seconds(0.1);
        auto* window = manager->FindOpenWindow<UI::Boosters::BoosterWindow>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->GetGameObject().Name(), name + "Window");
        if (kind.Type == BoosterType::Rabbit) {
            EXPECT_EQ(PanelText(*window, "TimeText"), "Time: 30s");
        }
        PanelButton(*window, "YesButton").Click();
        Seconds(0.1);
        // Boosters from earlier rounds still run, because a round takes 0.2 s and the shortest
        // duration set here is 30 s. The enabled ones are therefore this kind and those before it,
        // which relies on BoosterKinds listing the types in rising enum order.
        for (const auto& other : Gameplay::Systems::Boosters::BoosterKinds())
            EXPECT_EQ(boosters.Enabled(other.Type), other.Type <= kind.Type) << ToString(other.Type);
    }
}

// Seconds are cut and not rounded: 65.9 counts as 65 and gives 01:05. Negative time shows as zero,
// and minutes run past 59 because there is no hour field.
TEST(BoosterTime, MinutesAndSecondsAreCutDown) {
    EXPECT_EQ(UI::Boosters::FormatBoosterTime(65.9), "01:05");
    EXPECT_EQ(UI::Boosters::FormatBoosterTime(29.99), "00:29");
    EXPECT_EQ(UI::Boosters::FormatBoosterTime(-3), "00:00");
    EXPECT_EQ(UI::Boosters::FormatBoosterTime(3600), "60:00");
}

TEST_F(BoostersUi, OfferAndRunningViewsShowTheirOwnTypeOnly) {
    auto make = [&](BoosterType type) {
        auto& obj = rt.CreateObject("Offer", nullptr, &canvas->GetTransform());
        auto& text = obj.AddComponent<Engine::UI::Text>();
        auto& button = obj.AddComponent<Engine::UI::Button>();
        obj.AddComponent<UI::Boosters::BoosterOfferView>(type, &obj, &text, &button, &boosters);
        auto& badge = rt.CreateObject("Active", nullptr, &canvas->GetTransform());
        auto& badgeText = badge.AddComponent<Engine::UI::Text>();
        badge.AddComponent<UI::Boosters::ActiveBoosterView>(type, &badge, &badgeText, &boosters);
        return std::make_pair(&obj, &badge);
    };
    auto [rabbitOffer, rabbitBadge] = make(BoosterType::Rabbit);
    auto [ninjaOffer, ninjaBadge] = make(BoosterType::Ninja);
    Seconds(0.6);
    EXPECT_FALSE(rabbitOffer->IsActiveSelf());
    EXPECT_FALSE(rabbitBadge->IsActiveSelf());
    // Rabbit is offered while Ninja runs, so a view that reacted to the other type, or to any
    // offer or booster at all, would be caught.
    boosters.BoosterOfferType = BoosterType::Rabbit;
    boosters.BoosterOfferTimeRemaining = 12.5f;
    boosters.Start(BoosterType::Ninja);
    Seconds(0.6);
    EXPECT_TRUE(rabbitOffer->IsActiveSelf());
    EXPECT_EQ(rabbitOffer->GetComponent<Engine::UI::Text>()->Value, "00:12");
    EXPECT_FALSE(ninjaOffer->IsActiveSelf());
    EXPECT_TRUE(ninjaBadge->IsActiveSelf());
    EXPECT_FALSE(rabbitBadge->IsActiveSelf());
    // A click on the offer opens its booster's window.
    service = nullptr;
    // The offer view was given the model and no service, so the model's own service field is set
    // before the click.
    boosters.BoostersService = rt.Scenes().FindObjectOfType<BoostersService>();
    rabbitOffer->GetComponent<Engine::UI::Button>()->Click();
    Seconds(0.1);
    EXPECT_TRUE(manager->FindOpenWindow<RabbitWindow>());
}

}  // namespace
