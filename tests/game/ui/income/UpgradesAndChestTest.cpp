/*
 * Checks the upgrade cell and window, the treasure chest on the map, and the rules that decide
 * when the shop and map tab icons show. The view fixtures fill in the model data first, call
 * MakeManager, and then build the view from references read out of the same asset store. After
 * that a test changes a model value, such as coins, company level or completed sub-levels, and
 * reads the outcome back from the object tree or the view. The icon tests build no view: they pass
 * model values straight to the controllers' static rules.
 */
#include "engine/ui/Image.h"
#include "game/content/GameContent.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/income/IncomeFixture.h"
#include "game/ui/map/TreasureChestPrefab.h"
#include "game/ui/map/TreasureChestView.h"
#include "game/ui/tabbar/MapButtonController.h"
#include "game/ui/tabbar/ShopButtonController.h"
#include "game/ui/upgrades/UpgradeCell.h"
#include "game/ui/upgrades/UpgradesPrefabs.h"
#include "game/ui/upgrades/UpgradesWindow.h"
#include "game/ui/windows/GenericRewardWindow.h"

using Services::CompanyAttributes::IntCompanyAttribute;
using UI::Map::TreasureChestView;
using UI::TabBar::MapButtonController;
using UI::TabBar::ShopButtonController;
using UI::Windows::Upgrades::UpgradeCell;

namespace {

// A cell bound to a ten-level upgrade whose steps need company levels 1, 3, 3...
struct UpgradeCellTest : Testing::IncomeFixture {
    // These references are initialised before the constructor body runs, so all three assets are
    // in the store by the time FromAssets is called on it.
    IntCompanyAttribute& crew = assets.Create<IntCompanyAttribute>("CrewSize");
    Services::CompanyAttributes::CompanyAttributesList& list =
        assets.Create<Services::CompanyAttributes::CompanyAttributesList>("CompanyAttributesList");
    Korvel::Variables::BoolVariable& wasOpened = assets.Create<Korvel::Variables::BoolVariable>("WasOpened");
    Engine::GameObject* cell = nullptr;

    // The order matters: the upgrade is filled in before the list takes it, the list is configured
    // before the prefab is made, and Init comes last because the UpgradeCell component is looked
    // up on the object that Build has filled.
    UpgradeCellTest() {
        crew.Units = "workers";
        // Shown after the effect number, as in "2 workers".
        crew.SetEffects({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // With every step at company level 3, the level set below just unlocks the cell, and one
        // level less locks it.
        crew.SetCompanyLevelNeeded({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
        // Entry Level - 1 is the price of leaving that level: at level 2 the button asks for 200,
        // and going from 1 to 2 costs 100.
        crew.SetPrices({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
        // Differs from the normal coin token, so the label's text alone tells an affordable price
        // from one that is out of reach.
        coins.InTextInactiveToken = "<c-off>";
        MakeManager();
        list.Configure(&wasOpened, {&crew}, &coins, &company);
        company.Level.SetValue(3);
        Engine::Prefab prefab = UI::Windows::Upgrades::UpgradeCellPrefab(
            UI::Windows::Upgrades::UpgradesReferences::From(Content::GameContent::FromAssets(assets)));
        cell = &rt.CreateObject(prefab.Name, nullptr, &canvas->GetTransform());
        prefab.Build(*cell);
        cell->GetComponent<UpgradeCell>()->Init(crew);
    }
    // Follows names down from the cell, one level of direct children per name. An empty path gives
    // the cell itself, and of several children with the same name the last one wins.
    Engine::GameObject* At(std::initializer_list<const char*> path) const {
        Engine::GameObject* at = cell;
        for (const char* name : path) {
            Engine::GameObject* next = nullptr;
            if (at)
                for (Engine::Transform* t : at->GetTransform().Children())
                    if (t->GetGameObject().Name() == name) next = &t->GetGameObject();
            // Once a name is not found this stays null for the rest of the path, and the caller
            // gets null.
            at = next;
        }
        return at;
    }
    // A wrong path gives "<missing>", so the comparison fails with a readable value. The object
    // that is found must carry a Text.
    std::string Text(std::initializer_list<const char*> path) const {
        auto* obj = At(path);
        return obj ? obj->GetComponent<Engine::UI::Text>()->Value : "<missing>";
    }
    // False means either hidden, by itself or by a parent, or not there at all.
    bool Shown(std::initializer_list<const char*> path) const {
        auto* obj = At(path);
        return obj && obj->IsActiveInHierarchy();
    }
    Engine::UI::Button& Buy() const {
        return *At({"Card", "UnlockedSection", "UpgradeButton"})->GetComponent<Engine::UI::Button>();
    }
};

// At level 2 the step costs 200, so 250 coins are enough and 199 are one short.
TEST_F(UpgradeCellTest, AffordableStepShowsBothEffectsAPressablePriceAndTheDot) {
    crew.Level.SetValue(2);
    coins.Amount.SetValue(250);
    EXPECT_EQ(Text({"Card", "UnlockedSection", "LevelText"}), "Level 2");
    EXPECT_EQ(Text({"Card", "UnlockedSection", "EffectText"}), "2 workers");
    EXPECT_EQ(Text({"Card", "UnlockedSection", "NextLevelEffectText"}), "3 workers");
    EXPECT_EQ(Text({"Card", "UnlockedSection", "UpgradeButton", "Label"}), "<color=#FFD34D>200</color> <c>");
    EXPECT_TRUE(Buy().IsUsable());
    EXPECT_TRUE(Shown({"Card", "UnlockedSection", "UpgradeButton", "NotificationIcon"}));
    EXPECT_FALSE(Shown({"Card", "UnlockedSection", "LowLevelButton"}));

    coins.Amount.SetValue(199);  // the cell follows the coins
    EXPECT_EQ(Text({"Card", "UnlockedSection", "UpgradeButton", "Label"}), "<color=#FFFFFF>200</color> <c-off>");
    // Too few coins only disable the button and take away its dot. The button itself stays
    // visible, so the price can still be read.
    EXPECT_TRUE(Shown({"Card", "UnlockedSection", "UpgradeButton"}));
    EXPECT_FALSE(Buy().Interactable);
    EXPECT_FALSE(Shown({"Card", "UnlockedSection", "UpgradeButton", "NotificationIcon"}));
}

TEST_F(UpgradeCellTest, BuyingAtExactlyThePriceRaisesTheLevelBeforeTakingTheCoins) {
    // The crew starts at level 1, whose step costs exactly 100, so this pins the comparison as "at
    // least the price".
    coins.Amount.SetValue(100);
    int levelSeenWithTheCoins = 0;
    // Notes the level at the moment the coins change. Were the coins taken before the level went
    // up, this would end as 1 instead of 2.
    auto watch = coins.Amount.Subscribe([&](const double&) { levelSeenWithTheCoins = crew.Level.Value(); });
    ASSERT_TRUE(Buy().Click());
    EXPECT_EQ(crew.Level.Value(), 2);
    EXPECT_EQ(coins.Amount.Value(), 0);
    EXPECT_EQ(levelSeenWithTheCoins, 2);
    EXPECT_EQ(Text({"Card", "UnlockedSection", "UpgradeButton", "Label"}), "<color=#FFFFFF>200</color> <c-off>");
    // The callback holds a reference to a local of this test, while the coins belong to the
    // fixture and live longer.
    watch.Dispose();
}

TEST_F(UpgradeCellTest, LockedLowLevelAndTopLevelCellsSayWhy) {
    // One below the 3 that the first step needs, so the whole cell is locked.
    company.Level.SetValue(2);
    EXPECT_TRUE(Shown({"Card", "LockedSection"}));
    EXPECT_FALSE(Shown({"Card", "UnlockedSection"}));
    EXPECT_EQ(Text({"Card", "LockedSection", "LockedText"}), "Requires company level 3");

    crew.SetCompanyLevelNeeded({1, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    crew.Level.SetValue(2);  // unlocked from level 1, but step 2 needs 3
    // The company level is already 2, so it goes to 1 and back to give the cell a real change
    // after the new thresholds.
    company.Level.SetValue(1);
    company.Level.SetValue(2);
    EXPECT_TRUE(Shown({"Card", "UnlockedSection"}));
    EXPECT_TRUE(Shown({"Card", "UnlockedSection", "LowLevelButton"}));
    EXPECT_EQ(Text({"Card", "UnlockedSection", "LowLevelButton", "Label"}), "Requires company lvl. 3");
    EXPECT_FALSE(Shown({"Card", "UnlockedSection", "UpgradeButton"}));

    // Level 10 is the last of the ten effects, so no next step exists. The company level is still
    // 2, yet the label now says "Max level" rather than naming a required level.
    crew.Level.SetValue(10);
    EXPECT_EQ(Text({"Card", "UnlockedSection", "LowLevelButton", "Label"}), "Max level");
    EXPECT_FALSE(Shown({"Card", "UnlockedSection", "NextLevelEffectText"}));
    EXPECT_FALSE(Shown({"Card", "UnlockedSection", "UpgradeButton"}));
}

TEST_F(UpgradeCellTest, EveryShowingOfTheWindowMarksItVisited) {
    Engine::Prefab prefab = UI::Windows::Upgrades::UpgradesWindowPrefab(
        UI::Windows::Upgrades::UpgradesReferences::From(Content::GameContent::FromAssets(assets)));
    auto& window = rt.CreateObject(prefab.Name, nullptr, &canvas->GetTransform());
    // Inactive while it is built, so that building does not count as a showing and the flag can be
    // checked as still false.
    window.SetActive(false);
    prefab.Build(window);
    EXPECT_FALSE(wasOpened.CurrentValue());
    window.SetActive(true);
    EXPECT_TRUE(wasOpened.CurrentValue());
    window.SetActive(false);
    // Clearing the flag by hand shows that the second showing sets it again, not just the first.
    wasOpened.SetCurrentValue(false);
    window.SetActive(true);
    EXPECT_TRUE(wasOpened.CurrentValue());
    Frames(1);
    auto* upgrades = window.GetComponent<UI::Windows::Upgrades::UpgradesWindow>();
    // The list was configured with the crew upgrade alone, hence one cell.
    EXPECT_EQ(upgrades->GetNumberOfCells(), 1);
    EXPECT_EQ(upgrades->GetCellViewSize(0), 316);
}

// Chests on 1-3 and 2-3 of a map of two levels of three.
struct ChestTest : Testing::IncomeFixture {
    // Null until MakeChest is called; Info reads through it.
    TreasureChestView* chest = nullptr;
    ChestTest() {
        Sub(1, 3).HasReward = true;
        Sub(1, 3).NormalCurrencyTreasureReward = 300;
        Sub(1, 3).PremiumCurrencyTreasureReward = 5;
        Sub(2, 3).HasReward = true;
        MakeManager();
    }
    // Builds the chest and runs one frame. Tests call it after setting up progress or a saved id
    // when the chest should find that state at its start.
    TreasureChestView& MakeChest() {
        chest = &UI::Map::BuildTreasureChest(
            *canvas, UI::Map::TreasureChestReferences::From(Content::GameContent::FromAssets(assets)), 0.5f, 0.5f, 0, 0);
        Frames(1);
        return *chest;
    }
    std::string Info() const { return chest->InfoText(); }
    // Completes every sub-level in map order up to and including the given one. Earlier levels get
    // all three, the last only up to sub: (2, 1) completes 1-1, 1-2, 1-3 and 2-1.
    void CompleteUpTo(int level, int sub) {
        for (int l = 1; l <= level; ++l)
            for (int s = 1; s <= (l < level ? 3 : sub); ++s) Complete(l, s);
    }
};

TEST_F(ChestTest, TheNextChestIsShutUntilItsSubLevelIsCompletedThenOpensOnce) {
    MakeChest();
    EXPECT_EQ(chest->CurrentState(), TreasureChestView::State::Closed);
    EXPECT_EQ(Info(), "Complete 1-3");
    CompleteUpTo(1, 3);
    EXPECT_EQ(chest->CurrentState(), TreasureChestView::State::Open);
    EXPECT_EQ(Info(), "Open chest");

    // Starting from zero makes the later 300 exactly the reward of chest 1-3.
    coins.Amount.SetValue(0);
    chest->OpenChest();
    auto* window = manager->FindOpenWindow<UI::Windows::GenericRewardWindow>();
    ASSERT_NE(window, nullptr);
    // Collecting happens on this button: it pays the coins, saves "1-3" as the last rewarded id
    // and moves the view on to chest 2-3.
    ASSERT_TRUE(ButtonNamed(*window, "NextButton")->Click());
    EXPECT_EQ(coins.Amount.Value(), 300);
    EXPECT_EQ(lastRewarded.CurrentValue(), "1-3");
    EXPECT_EQ(chest->CurrentState(), TreasureChestView::State::Closed);
    EXPECT_EQ(Info(), "Complete 2-3");
    chest->OpenChest();  // shut: nothing opens
    EXPECT_EQ(manager->FindOpenWindow<UI::Windows::GenericRewardWindow>(), nullptr);

    // Goes through level 1 again, so completing a sub-level twice must not bring its collected
    // chest back.
    CompleteUpTo(2, 3);
    chest->OpenChest();
    ButtonNamed(*manager->FindOpenWindow<UI::Windows::GenericRewardWindow>(), "NextButton")->Click();
    EXPECT_EQ(chest->CurrentState(), TreasureChestView::State::None);  // the map's last chest
    EXPECT_EQ(Info(), "");
}

TEST_F(ChestTest, AChestWindowClosedWithoutCollectingLeavesTheChestOpen) {
    // Completed before the chest is built, so the view has to work out the open state at its start
    // instead of from a change.
    CompleteUpTo(1, 3);
    MakeChest();
    chest->OpenChest();
    auto* window = manager->FindOpenWindow<UI::Windows::GenericRewardWindow>();
    ASSERT_NE(window, nullptr);
    ButtonNamed(*window, "CloseButton")->Click();
    EXPECT_EQ(chest->CurrentState(), TreasureChestView::State::Open);
    EXPECT_EQ(lastRewarded.CurrentValue(), "");
}

TEST_F(ChestTest, ASavedIdThatNamesNoSubLevelHidesTheChest) {
    // Matches no sub-level's id, so the chest cannot tell where to continue: it logs the message
    // and shows nothing.
    lastRewarded.SetCurrentValue("gone");
    MakeChest();
    EXPECT_EQ(chest->CurrentState(), TreasureChestView::State::None);
    EXPECT_TRUE(log.Sink.Contains("No level with reward"));
    // The search starts after the given sub-level: 1-3 has a chest itself but yields 2-3, and past
    // the last chest the answer is null.
    EXPECT_EQ(TreasureChestView::GetNextReward(Sub(1, 1)), &Sub(1, 3));
    EXPECT_EQ(TreasureChestView::GetNextReward(Sub(1, 3)), &Sub(2, 3));
    EXPECT_EQ(TreasureChestView::GetNextReward(Sub(2, 3)), nullptr);
}

// The tab icons read these models through the tab controllers' rules.
struct TabIconRulesTest : ChestTest {
    static std::optional<ShopButtonController::DailyReward> Reward(const Services::DailyReward::DailyRewardModel& m) {
        return ShopButtonController::DailyReward{double(m.LastClaimedTimestamp.Value()), double(m.DailyRewardTime)};
    }
    // Takes the last completed sub-level from the fixture's progress, so Complete calls affect the
    // result as well as the arguments.
    bool MapIcon(bool enabled, double amount, double capacityEffect, const std::string& lastRewarded) {
        return MapButtonController::ShowsIcon(enabled, MapButtonController::Vault{amount, capacityEffect, lastRewarded},
                                              progress.GetLastCompletedSublevel());
    }
};

TEST_F(TabIconRulesTest, TheShopIconShowsFromLevelFiveWithTheGiftReady) {
    const int now = 2000000;
    EXPECT_FALSE(ShopButtonController::ShowsIcon(4, Reward(daily), now));
    EXPECT_TRUE(ShopButtonController::ShowsIcon(5, Reward(daily), now));  // never claimed
    // 86399 seconds have passed at now, one short of a day. At now + 1 it is exactly 86400, and
    // that already counts as ready.
    daily.LastClaimedTimestamp.SetValue(now - 86400 + 1);
    EXPECT_FALSE(ShopButtonController::ShowsIcon(5, Reward(daily), now));
    EXPECT_TRUE(ShopButtonController::ShowsIcon(5, Reward(daily), now + 1));
}

TEST_F(TabIconRulesTest, MapIconForAFullVaultOrAnUnopenedChestOnTheLastCompletedSubLevel) {
    // A full vault shows even before any sub-level is completed.
    EXPECT_TRUE(MapIcon(true, 1000, 500, ""));
    // Same full vault as above, so only the enabled flag can hide the icon.
    EXPECT_FALSE(MapIcon(false, 1000, 500, ""));
    EXPECT_FALSE(MapIcon(true, 999, 500, ""));
    CompleteUpTo(1, 2);  // 1-2 has no chest
    // An empty vault leaves the decision to the chest rule alone, here and below.
    EXPECT_FALSE(MapIcon(true, 0, 500, ""));
    Complete(1, 3);
    EXPECT_TRUE(MapIcon(true, 0, 500, ""));
    // The saved id equals the last completed sub-level, so its chest has been collected and the
    // icon goes away.
    EXPECT_FALSE(MapIcon(true, 0, 500, Sub(1, 3).Id));
}

}  // namespace
