/*
 * Tests the tab bar and what surrounds it: the levels that open features, the windows behind the
 * tabs, the hire hint, the top bar's layout and the icons on the map and shop tabs. Most fixture
 * tests set the company's level, let some frames pass so the widgets can follow, then click or
 * publish an event and look at the selected tab, its window and the sounds. The icon rules are
 * static functions of plain values and need neither a scene nor frames.
 */
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Gradient.h"
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/tabbar/HintView.h"
#include "game/ui/tabbar/MapButtonController.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"
#include "game/ui/tabbar/ShopButtonController.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/ui/tabbar/TabBarController.h"
#include "game/ui/tabbar/UnlockableButton.h"
#include "game/ui/tabbar/UnlockableOverlay.h"
#include "game/utils/Constants.h"

#include <optional>

using UI::TabBar::TabBarController;
using UI::TabBar::TabId;
using Utils::Constants;
using Utils::UnlockType;

namespace {

TEST(Unlocks, EachFeatureOpensAtItsLevel) {
    struct Case {
        UnlockType type;
        int level;
    };
    for (Case c : {Case{UnlockType::HireLumberjacks, 3}, Case{UnlockType::InfoTab, 4}, Case{UnlockType::Vault, 5},
                   Case{UnlockType::JobAssign, 6}}) {
        // Each feature is checked on both sides of its limit: the vault, for example, is closed at
        // 4 and open at 5.
        EXPECT_EQ(Constants::GetUnlockLevel(c.type), c.level);
        EXPECT_FALSE(Constants::IsUnlocked(c.type, c.level - 1));
        EXPECT_TRUE(Constants::IsUnlocked(c.type, c.level));
    }
    Engine::ScopedLogCapture log;
    // No feature has the value 9, so the lookup answers 0 and logs the type. The capture must be
    // in place before the call to see that message.
    EXPECT_EQ(Constants::GetUnlockLevel(UnlockType(9)), 0);
    EXPECT_TRUE(log.Sink.Contains("Unknown unlock type \"9\""));
}

TEST(Unlocks, UnlockTextsByLevel) {
    Data::UnlockStrings strings;
    strings.Set({{2, "Crew"}, {5, "Shop"}});
    EXPECT_EQ(strings.GetUnlockedString(2), std::optional<std::string>("Crew"));
    // Level 3 lies between two entries and still has no text: the lookup wants the exact level and
    // does not fall back to the one for level 2.
    EXPECT_EQ(strings.GetUnlockedString(3), std::nullopt);
}

struct TabBarTest : Testing::ShellFixture {
    TabBarController* bar = nullptr;
    Engine::GameObject* barObject = nullptr;

    // The order matters: the terms are accepted before anything is built, the manager exists
    // before the shell, and one frame runs so that the bar is started when a test begins.
    TabBarTest() {
        terms.DefaultValue = true;
        MakeShellManager();
        Engine::GameObject& topBar = rt.CreateObject("TopBar", nullptr, &canvas->GetTransform());
        bar = &UI::ShellPrefabs::BuildShell(*canvas, topBar, Refs());
        barObject = &bar->GetGameObject();
        Frames(1);
    }
    Engine::UI::Button& TabButton(const char* name) { return Button(*barObject, name); }
    const TabBarController::TabBarEntry* Selected() const { return bar->SelectedEntry(); }
    // With no tab selected this gives -1, so comparing it with a real tab fails cleanly instead of
    // reading through a null entry.
    TabId SelectedId() const { return Selected() ? Selected()->Id : TabId(-1); }
    UI::Windows::Window* WindowOf(TabId id) { return bar->Find(id)->InstantiatedWindow.Get(); }
    void Level(int level) {
        company.Level.SetValue(level);
        Frames(5);  // the shop tab reads the level once a second too
    }
};

TEST_F(TabBarTest, LocksFollowTheCompanyLevel) {
    struct Case {
        int level;
        bool crew, upgrades, shop;
    };
    // The levels sit at the limits: the crew opens at 2, the upgrades at 4 and the shop at 5, and
    // each tab stays open at the higher levels.
    for (Case c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{4, true, true, false}, Case{5, true, true, true}}) {
        Level(c.level);
        EXPECT_EQ(bar->Find(TabId::Lumberjacks)->Button->IsEnabled(), c.crew) << c.level;
        EXPECT_EQ(bar->Find(TabId::Upgrades)->Button->IsEnabled(), c.upgrades) << c.level;
        EXPECT_EQ(bar->Find(TabId::Shop)->Button->IsEnabled(), c.shop) << c.level;
        EXPECT_EQ(TabButton("ShopTab").IsUsable(), c.shop) << c.level;
    }
    // The map's lock names its sub-level as the chest does; the fixture's map has none.
    EXPECT_EQ(Text(*barObject, "MapTab/UnlockText"), "Locked");
    Data::MapLevel chapter;
    Data::MapSubLevel third;
    // The index counts from zero, so 2 is shown as 3, and the untouched chapter is shown as 1;
    // together they make "1-3".
    third.Index = 2;
    third.ParentLevel = &chapter;
    EXPECT_EQ(UI::TabBar::MapButtonController::LockText(&third), "Complete 1-3");
    EXPECT_FALSE(bar->Find(TabId::Map)->Button->IsEnabled());
    // The level goes down from 5 to 1 here, so the upgrades tab, open a moment ago, has to lock
    // again and swap its icon for the lock.
    Level(1);
    EXPECT_EQ(Text(*barObject, "UpgradesTab/UnlockText"), "Level 4");
    EXPECT_TRUE(Shown(*barObject, "UpgradesTab/Lock"));
    EXPECT_FALSE(Shown(*barObject, "UpgradesTab/Icon"));
}

TEST_F(TabBarTest, OneClickOpensAnotherSwitchesTheSameCloses) {
    Level(5);
    log.Sink.Clear();
    ASSERT_TRUE(TabButton("UpgradesTab").Click());
    EXPECT_EQ(SelectedId(), TabId::Upgrades);
    EXPECT_EQ(Plays(openSound), 1);
    UI::Windows::Window* upgrades = WindowOf(TabId::Upgrades);
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(upgrades->GetGameObject().IsActiveSelf());

    ASSERT_TRUE(TabButton("ShopTab").Click());
    EXPECT_EQ(SelectedId(), TabId::Shop);
    // Switching from one tab to another plays the opening sound again but no closing sound. Only
    // the third click, which leaves no tab selected, plays the closing one.
    EXPECT_EQ(Plays(openSound), 2);
    EXPECT_EQ(Plays(closeSound), 0);
    EXPECT_FALSE(upgrades->GetGameObject().IsActiveSelf());

    ASSERT_TRUE(TabButton("ShopTab").Click());
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(Plays(openSound), 2);
    EXPECT_EQ(Plays(closeSound), 1);
    EXPECT_FALSE(WindowOf(TabId::Shop)->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(manager->OpenWindows().empty());  // never through the window manager
}

TEST_F(TabBarTest, ItsOwnCloseButtonDeselectsAndTheNextClickShowsTheSameWindow) {
    Level(4);
    ASSERT_TRUE(TabButton("UpgradesTab").Click());
    UI::Windows::Window* window = WindowOf(TabId::Upgrades);
    Frames(1);
    ASSERT_TRUE(Button(window->GetGameObject(), "CloseButton").Click());
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(window->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(bar->Find(TabId::Upgrades)->Button->IsSelected());
    ASSERT_TRUE(TabButton("UpgradesTab").Click());
    // The pointer is the same as before closing: the window was hidden, not destroyed, and is
    // shown again instead of being built anew.
    EXPECT_EQ(WindowOf(TabId::Upgrades), window);
    EXPECT_TRUE(window->GetGameObject().IsActiveSelf());
}

TEST_F(TabBarTest, BroadcastEvents) {
    Level(4);
    auto& bus = rt.Bus();
    bus.Publish(UI::TabBar::CloseAllTabsEvent{});  // nothing open: nothing happens
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(Plays(closeSound), 0);

    // The shop event shows the shop also while its tab is locked.
    ASSERT_TRUE(TabButton("UpgradesTab").Click());
    // The shop opens at level 5 and the company is at 4, so a click could not do this.
    bus.Publish(UI::TabBar::OpenShopWindowEvent{});
    EXPECT_EQ(SelectedId(), TabId::Shop);
    int opens = Plays(openSound);
    // Unlike a second click on the tab, a second event does not close the shop. The unchanged
    // sound count shows that it is not opened again either.
    bus.Publish(UI::TabBar::OpenShopWindowEvent{});
    EXPECT_EQ(SelectedId(), TabId::Shop);
    EXPECT_EQ(Plays(openSound), opens);

    bus.Publish(UI::TabBar::CloseAllTabsEvent{});
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(TabBarTest, TheSelectedGradientPutsItsBottomColourFirst) {
    Level(4);
    auto* gradient = Find(*barObject, "UpgradesTab/Background")->GetComponent<Engine::UI::Gradient>();
    // A copy is taken before the click, because selecting the tab changes the colours of this same
    // gradient.
    const Engine::Color unselectedBottom = gradient->StartColor;
    ASSERT_TRUE(TabButton("UpgradesTab").Click());
    EXPECT_NE(gradient->StartColor, unselectedBottom);
    // The green channel serves as the measure of brightness. As the gradient runs from bottom to
    // top, its start colour is the lower one.
    EXPECT_LT(gradient->StartColor.G, gradient->EndColor.G);  // the darker bottom first
    EXPECT_EQ(gradient->Direction, Engine::UI::GradientDirection::VerticalBottomUp);
}

TEST_F(TabBarTest, TheHireHintShowsOnceAtLevelThreeAndRemembersIt) {
    auto* hint = Find(*canvas, "TabContent/HireHint")->GetComponent<UI::TabBar::HintView>();
    ASSERT_NE(hint, nullptr);
    Level(2);
    // Level itself runs 5 frames, so with these 8 the hint has had 13 frames to appear at level 2
    // and must not have done so.
    Frames(8);
    EXPECT_FALSE(hint->IsShown());
    Level(3);
    Frames(2);
    EXPECT_TRUE(hint->IsShown());
    EXPECT_TRUE(storage.HasFlag(hint->FlagName()));  // written when shown
    ASSERT_TRUE(Button(*canvas, "TabContent/HireHint/Bubble/CloseButton").Click());
    Frames(2);
    EXPECT_FALSE(hint->IsShown());
}

TEST_F(TabBarTest, TheHireHintStaysOnTheCanvasAndUnderAnOpenTabWindowFrom800x600To1920x1080) {
    // The rectangle is added only if the canvas has none yet, and it fills the parent so that the
    // layout below is measured against the whole canvas.
    if (!canvas->GetComponent<Engine::UI::RectTransform>()) canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
    UI::HudPrefabs::SetUpScreenScaling(*canvas);
    Level(3);
    Frames(2);
    Engine::GameObject* bubble = Find(*canvas, "TabContent/HireHint/Bubble");
    ASSERT_TRUE(bubble && bubble->IsActiveSelf());
    struct Size {
        int W, H;
    };
    for (Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        rt.GetScreen().SetSize(size.W, size.H);
        canvas->GetComponent<Engine::UI::Canvas>()->MatchWidthOrHeight = 1;  // as the adaptor sets it for these
        const Engine::UI::Rect room = Engine::UI::CanvasLayout::RectOf(*canvas);
        const Engine::UI::Rect r = Engine::UI::CanvasLayout::RectOf(*bubble);
        // The y axis runs downwards here: the top bar takes up the first TopBarHeight units and
        // the tab bar the last TabBarHeight before the canvas's lower edge. All sizes are in
        // canvas units, so the same limits hold for every screen size.
        EXPECT_TRUE(r.Min.x >= room.Min.x && r.Max.x <= room.Max.x && r.Min.y >= UI::HudPrefabs::TopBarHeight &&
                    r.Max.y <= room.Max.y - UI::ShellPrefabs::TabBarHeight)
            << "the bubble from " << r.Min.x << "," << r.Min.y << " to " << r.Max.x << "," << r.Max.y << " at " << size.W
            << "x" << size.H;
    }
    // The sizes set in the loop must not carry over into the window check that follows.
    rt.GetScreen().Reset();
    // A tab window opened now comes after the hint among the content's children: drawn over it.
    ASSERT_TRUE(TabButton("LumberjacksTab").Click());
    Frames(1);
    Engine::Transform& content = Find(*canvas, "TabContent")->GetTransform();
    ASSERT_GE(content.Children().size(), 2u);
    EXPECT_EQ(content.Children().front()->GetGameObject().Name(), "HireHint");
    EXPECT_EQ(&content.Children().back()->GetGameObject(), &WindowOf(TabId::Lumberjacks)->GetGameObject());
}

struct TopBarLayoutTest : Testing::ShellFixture {};

TEST_F(TopBarLayoutTest, ItsPartsNeverTouchFrom800x600To1920x1080) {
    terms.DefaultValue = true;
    MakeShellManager();
    if (!canvas->GetComponent<Engine::UI::RectTransform>()) canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
    UI::HudPrefabs::SetUpScreenScaling(*canvas);
    UI::HudPrefabs::TopBar top = UI::HudPrefabs::BuildTopBar(*canvas, &coins, &gems, &company);
    // The bar itself is reached as the parent of the coins view. The shell is then built onto that
    // same bar, so its settings button ends up beside the company, coins and gems parts.
    Engine::GameObject& shellTop = top.Coins->GetTransform().Parent()->GetGameObject();
    UI::ShellPrefabs::BuildShell(*canvas, shellTop, Refs());
    Frames(1);
    // Left to right as they sit on the bar.
    const Engine::GameObject* parts[] = {Find(shellTop, "CompanyPanel"), &top.Coins->GetGameObject(), &top.Gems->GetGameObject(),
                                         Find(shellTop, "SettingsButton")};
    for (const Engine::GameObject* p : parts) ASSERT_NE(p, nullptr);
    struct Size {
        int W, H;
    };
    for (Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        rt.GetScreen().SetSize(size.W, size.H);
        canvas->GetComponent<Engine::UI::Canvas>()->MatchWidthOrHeight = 1;
        const Engine::UI::Rect room = Engine::UI::CanvasLayout::RectOf(*canvas);
        // Holds the right edge of what has been passed so far, starting at the canvas's left edge.
        // Each part must begin strictly beyond it, so parts that merely touch fail too, and after
        // the loop the last one must end before the canvas does.
        float right = room.Min.x;
        for (const Engine::GameObject* p : parts) {
            const Engine::UI::Rect r = Engine::UI::CanvasLayout::RectOf(*p);
            EXPECT_GT(r.Min.x, right) << p->Name() << " at " << size.W << "x" << size.H;
            right = r.Max.x;
        }
        EXPECT_LT(right, room.Max.x) << size.W << "x" << size.H;
    }
    rt.GetScreen().Reset();
}

TEST_F(TabBarTest, AHintWhoseFlagIsStoredNeverShows) {
    auto* hint = Find(*canvas, "TabContent/HireHint")->GetComponent<UI::TabBar::HintView>();
    // The flag is stored before the level rises, as if the hint had been shown in an earlier
    // session. Level 6 is well past the hint's level 3, so only the flag can hold it back during
    // these frames.
    storage.AddFlag(hint->FlagName());
    Level(6);
    Frames(12);
    EXPECT_FALSE(hint->IsShown());
}

TEST_F(TabBarTest, UnlockWidgetsSayTheirLevelUntilTheyOpen) {
    Engine::GameObject& obj = rt.CreateObject("Info", nullptr, &canvas->GetTransform());
    auto& button = obj.AddComponent<Engine::UI::Button>();
    auto& label = obj.AddComponent<Engine::UI::Text>();
    // This text is replaced by the level while the button is locked and has to come back once it
    // opens, so it is set before the component is added.
    label.Value = "Info";
    obj.AddComponent<UI::TabBar::UnlockableButton>(UnlockType::InfoTab, &label, &button, &company);
    Engine::GameObject& overlay = rt.CreateObject("Overlay", nullptr, &canvas->GetTransform());
    auto& overlayText = overlay.AddComponent<Engine::UI::Text>();
    overlay.AddComponent<UI::TabBar::UnlockableOverlay>(UnlockType::Vault, &overlayText, &overlay, &company, "Opens at {0}");
    // Level 3 is below both limits, 4 for the button and 5 for the overlay. The overlay's pattern
    // gets its level in place of {0}, while the button uses its own wording.
    Level(3);
    EXPECT_EQ(label.Value, "Level 4");
    EXPECT_FALSE(button.Interactable);
    EXPECT_TRUE(overlay.IsActiveSelf());
    EXPECT_EQ(overlayText.Value, "Opens at 5");
    Level(5);
    EXPECT_EQ(label.Value, "Info");
    EXPECT_TRUE(button.Interactable);
    EXPECT_FALSE(overlay.IsActiveSelf());
}

TEST(TabIcons, MapIconFollowsAFullVaultOrAnUnclaimedChest) {
    using Vault = UI::TabBar::MapButtonController::Vault;
    Data::MapSubLevel chest, plain;
    chest.Id = "c1-s3";
    chest.HasReward = true;
    plain.Id = "c1-s2";
    struct Case {
        bool enabled;
        std::optional<Vault> vault;
        const Data::MapSubLevel* last;
        bool shown;
    };
    // The first number is measured against twice the second: 200 of 100 shows the icon and 199
    // does not. Otherwise the last completed sub-level decides: it must have a reward, and its Id
    // must differ from the third value, the chest opened already. A locked tab or a missing vault
    // hides the icon in either case.
    const Case cases[] = {
        {true, Vault{200, 100, ""}, nullptr, true},         // full vault, nothing completed yet
        {false, Vault{200, 100, ""}, nullptr, false},       // ... but only on an open tab
        {true, Vault{199, 100, ""}, nullptr, false},        // below twice the effect
        {true, Vault{10, 100, ""}, &chest, true},           // an unopened chest
        {true, Vault{10, 100, "c1-s3"}, &chest, false},     // opened already
        {true, Vault{10, 100, ""}, &plain, false},          // no chest there
        {true, std::nullopt, &chest, false},                // no vault in the game yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::TabBar::MapButtonController::ShowsIcon(c.enabled, c.vault, c.last), c.shown)
            << c.enabled << " " << (c.vault ? c.vault->Amount : -1);
}

TEST(TabIcons, ShopIconWaitsForTheDailyRewardFromLevelFive) {
    using Reward = UI::TabBar::ShopButtonController::DailyReward;
    const int now = 100000;
    // The reward is ready as soon as the full wait has passed: 100000 - 86400 = 13600, and 13600 +
    // 86400 is exactly now. In the next check the start is 13601, so one second is still missing.
    EXPECT_TRUE(UI::TabBar::ShopButtonController::ShowsIcon(5, Reward{now - 86400.0, 86400}, now));
    EXPECT_FALSE(UI::TabBar::ShopButtonController::ShowsIcon(5, Reward{now - 86399.0, 86400}, now));
    // This reward has been ready since 86400, so only the level, one below the limit, keeps the
    // icon away.
    EXPECT_FALSE(UI::TabBar::ShopButtonController::ShowsIcon(4, Reward{0, 86400}, now));
    EXPECT_FALSE(UI::TabBar::ShopButtonController::ShowsIcon(5, std::nullopt, now));
}

}  // namespace
