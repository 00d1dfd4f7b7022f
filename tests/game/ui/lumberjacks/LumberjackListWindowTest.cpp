/*
 * Exercises the worker list window with its crew, reserve and hire tabs, and the controller that
 * locks the button and badge leading to it. A test fills the fixture's models, builds the window
 * over them, then clicks parts by path and reads back texts, cells and model values. Company
 * level, coins, gems and the saved sorting live in the fixture, so what the window should find on
 * opening has to be set before it is built. Time moves only by fixture frames, four to the second.
 */
#include "engine/core/Log.h"
#include "game/content/GameContent.h"
#include "engine/ui/Image.h"
#include "game/ui/lumberjacks/ActiveLumberjacksList.h"
#include "game/ui/lumberjacks/EmptyLumberjacksListCell.h"
#include "game/ui/lumberjacks/HireLumberjacksList.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"
#include "game/ui/lumberjacks/LumberjacksButtonController.h"
#include "game/ui/lumberjacks/LumberjacksListCell.h"
#include "game/ui/lumberjacks/WorkerWindowsFixture.h"

namespace {

using Gameplay::Model::LumberjackList;
using Gameplay::Model::LumberjackRarity;
using Testing::WorkerWindowsFixture;
using namespace UI::Windows::Lumberjacks;

// The window pointer is null until Build has run, and Cells reads through it, so Build comes first
// in each test that looks at cells.
struct ListWindowTest : WorkerWindowsFixture {
    LumberjackListWindow* window = nullptr;

    // Runs one frame after building, so the window has been updated once by the time a test reads
    // it.
    LumberjackListWindow& Build() {
        window = &BuildLumberjackListWindow(
            *canvas, LumberjackWindowReferences::From(Content::GameContent::FromAssets(assets)));
        Frames(1);
        return *window;
    }
    // Keeps the order of the list, so one comparison of vectors checks both who is in it and in
    // what order.
    std::vector<std::string> Names(const LumberjackList& list) const {
        std::vector<std::string> out;
        for (auto& w : list) out.push_back(w->Name.Value());
        return out;
    }
    // Collects the cells on show in a tab, in child order. Children that are switched off or carry
    // no cell component are skipped, so the size is the number of visible workers. The tab name
    // must be a part that holds a "List".
    std::vector<LumberjacksListCell*> Cells(const char* tab) const {
        std::vector<LumberjacksListCell*> out;
        Engine::GameObject* list = Find(*window, std::string(tab) + "/List");
        for (Engine::Transform* t : list->GetTransform().Children())
            if (auto* c = t->GetGameObject().GetComponent<LumberjacksListCell>(); c && t->GetGameObject().IsActiveSelf())
                out.push_back(c);
        return out;
    }
};

TEST_F(ListWindowTest, SortingIsStableByRarityOrLevelAndRemembered) {
    auto mk = [this](const char* name, LumberjackRarity r, int level) {
        auto w = Crew(name, level);
        w->Rarity.SetValue(r);
    };
    mk("Rare1", LumberjackRarity::Rare, 1);
    mk("Epic", LumberjackRarity::Epic, 2);
    mk("Rare2", LumberjackRarity::Rare, 9);
    mk("Common", LumberjackRarity::Common, 9);
    LumberjackList sorted;
    // By rarity the two rares tie and keep their crew order, so Rare1 at level 1 stays ahead of
    // Rare2 at level 9.
    ActiveLumberjacksList::Sort(model.ActiveLumberjacks, SortingType::Rarity, sorted);
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"Epic", "Rare1", "Rare2", "Common"}));
    // By level, Rare2 and Common tie at 9 and again keep crew order, although their rarities
    // differ; then come 2 and 1.
    ActiveLumberjacksList::Sort(model.ActiveLumberjacks, SortingType::Level, sorted);
    EXPECT_EQ(Names(sorted), (std::vector<std::string>{"Rare2", "Common", "Epic", "Rare1"}));
    Engine::ScopedLogCapture capture;
    // The value 7 matches no sorting type: the output must be the crew in its own order, with the
    // problem logged. The capture has to exist before this call to catch the message.
    ActiveLumberjacksList::Sort(model.ActiveLumberjacks, SortingType(7), sorted);
    EXPECT_EQ(Names(sorted), Names(model.ActiveLumberjacks));
    EXPECT_EQ(capture.Sink.Entries().at(0).Message, "Unknown sorting type \"7\"");

    crewSize.SetEffects({5});
    sorting.SetCurrentValue(1);  // as a restart reads it
    Build();
    auto* crew = Find(*window, "ActiveList")->GetComponent<ActiveLumberjacksList>();
    EXPECT_EQ(crew->CurrentSorting(), SortingType::Level);
    EXPECT_EQ(Names(crew->Shown()), (std::vector<std::string>{"Rare2", "Common", "Epic", "Rare1"}));
    EXPECT_EQ(Text(*window, "ActiveList/SortingButton/Label"), "Level");
    // The saved value goes from 1 back to 0, which is sorting by rarity, so the epic worker leads
    // again.
    Click(*window, "ActiveList/SortingButton");
    EXPECT_EQ(sorting.CurrentValue(), 0);
    EXPECT_EQ(Names(crew->Shown())[0], "Epic");
    EXPECT_EQ(Text(*window, "ActiveList/ActiveLumberjacksText"), "Team Capacity: 4/5");
}

TEST_F(ListWindowTest, FillingAnEmptyCrewTakesTheHighestLevelsLatestFirst) {
    // Three places for four workers with levels 3, 5, 1 and 5. The two fives go first, L5b ahead
    // of L5a because it was added later, then L3 takes the last place and L1 stays in reserve.
    crewSize.SetEffects({3});
    for (auto [name, level] : {std::pair{"L3", 3}, std::pair{"L5a", 5}, std::pair{"L1", 1}, std::pair{"L5b", 5}})
        Reserve(name)->Level.SetValue(level);
    EmptyLumberjacksListCell::FillCrew(model);
    EXPECT_EQ(Names(model.ActiveLumberjacks), (std::vector<std::string>{"L5b", "L5a", "L3"}));
    EXPECT_EQ(Names(model.InactiveLumberjacks), (std::vector<std::string>{"L1"}));

    // Through the window: the empty-crew cell shows instead of the list, and two in the
    // reserve both join.
    model.ActiveLumberjacks.clear();
    model.InactiveLumberjacks.clear();
    Reserve("A");
    Reserve("B");
    Build();
    EXPECT_TRUE(Shown(*window, "ActiveList/EmptyLumberjacksListCell"));
    EXPECT_FALSE(Shown(*window, "ActiveList/List"));
    Click(*window, "ActiveList/EmptyLumberjacksListCell/FillButton");
    EXPECT_EQ(model.ActiveLumberjacks.size(), 2u);
    EXPECT_FALSE(Shown(*window, "ActiveList/EmptyLumberjacksListCell"));
}

TEST_F(ListWindowTest, TheHireTabOpensItselfFromLevelThreeUntilTheFirstHire) {
    // Level and hiring history are the inputs, and tab is the one the window should choose by
    // itself when shown.
    struct Case {
        int level;
        bool hired;
        LumberjackListWindow::Tab tab;
    };
    Build();
    // The choice of tab is made on showing, so the window starts hidden and each round ends by
    // hiding it again.
    window->GetGameObject().SetActive(false);
    for (Case c : {Case{2, false, LumberjackListWindow::Tab::Active}, Case{3, false, LumberjackListWindow::Tab::Hire},
                   Case{5, true, LumberjackListWindow::Tab::Active}}) {
        company.Level.SetValue(c.level);
        anyHired.SetCurrentValue(c.hired);
        // Resets the tab while hidden. Otherwise the Hire tab reached in the second round could
        // still be open in the third, where Active is expected.
        window->OpenTab(LumberjackListWindow::Tab::Active);
        window->GetGameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(window->OpenedTab(), c.tab) << c.level;
        // Below the hiring level its tab is shut and says when it opens.
        Engine::GameObject* hire = Find(*window, "HireTabButton");
        ASSERT_TRUE(hire);
        // Only the level decides this: the third case has already hired, so the window does not
        // jump to the tab, but its button still works.
        EXPECT_EQ(hire->GetComponent<Engine::UI::Button>()->Interactable, c.level >= 3) << c.level;
        EXPECT_EQ(hire->GetComponentInChildren<Engine::UI::Text>(true)->Value, c.level >= 3 ? "Hire" : "Level 3");
        window->GetGameObject().SetActive(false);
    }
}

TEST_F(ListWindowTest, CellsShowJobsOnlyInTheCrewAndTheRightButton) {
    company.Level.SetValue(3);
    auto bob = Crew("Bob");
    auto max = Crew("Max");
    // Max stands at the top level for his rarity, so his 500 experience leads nowhere: his cell
    // offers details instead of an upgrade and its bar is full.
    max->Level.SetValue(experience.GetMaxLevel(LumberjackRarity::Common));
    max->Experience.SetValue(500);
    bob->Experience.SetValue(100);  // ready, but no coins
    Reserve("Res")->Experience.SetValue(100);
    Candidate("Cand");
    Build();
    // At level 3 with nobody hired the window opens on the hire tab, so the crew tab has to be
    // opened by hand.
    window->OpenTab(LumberjackListWindow::Tab::Active);
    Frames(2);
    auto crew = Cells("ActiveList");
    ASSERT_EQ(crew.size(), 2u);
    for (auto* c : crew) {
        const auto& p = c->Parts();
        EXPECT_TRUE(p.JobIcons[0]->GetGameObject().IsActiveSelf());
        EXPECT_TRUE(p.JobIcons[1]->GetGameObject().IsActiveSelf());
        EXPECT_EQ(p.JobIcons[1]->SpriteId, "icon_carry");
        if (c->Lumberjack() == max) {
            EXPECT_EQ(p.LevelText->Value, "Lv.MAX");
            EXPECT_TRUE(p.DetailsButton->GetGameObject().IsActiveSelf());
            EXPECT_FALSE(p.LevelUpImage->GetGameObject().IsActiveSelf());
            EXPECT_FLOAT_EQ(p.XpSliderFillImage->FillAmount(), 1);
        } else {
            // This is Bob. Enough experience alone brings up the upgrade button and the level-up
            // image; the badge also needs the coins.
            EXPECT_TRUE(p.UpgradeButton->GetGameObject().IsActiveSelf());
            EXPECT_TRUE(p.LevelUpImage->GetGameObject().IsActiveSelf());
            EXPECT_FALSE(p.NotificationIcon->IsActiveSelf()) << "no coins, no badge";
        }
    }
    window->OpenTab(LumberjackListWindow::Tab::Inactive);
    Frames(2);
    auto reserve = Cells("InactiveList");
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_FALSE(reserve[0]->Parts().JobIcons[0]->GetGameObject().IsActiveSelf());
    window->OpenTab(LumberjackListWindow::Tab::Hire);
    Frames(2);
    auto hire = Cells("HireList");
    ASSERT_EQ(hire.size(), 1u);
    EXPECT_FALSE(hire[0]->Parts().JobIcons[0]->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(hire[0]->Parts().BuyButton->GetGameObject().IsActiveSelf());
    EXPECT_EQ(hire[0]->Parts().BuyPriceText->Value, "20<c>");
    // The price is 20. The starting balance is read, not assumed, and then moved to the other side
    // of the price: to 0 if it was enough, to 100 if not. The dimming must flip without another
    // frame.
    const bool affordable = coins.Amount.Value() >= 20;
    EXPECT_EQ(hire[0]->Parts().BuyButton->Dimmed, !affordable);
    coins.Amount.SetValue(affordable ? 0 : 100);
    EXPECT_EQ(hire[0]->Parts().BuyButton->Dimmed, affordable) << "the hire button follows the coins";
    // Selecting a hire-list cell opens its detail window as a hire.
    Click(*window, "HireList/List/LumberjacksListCell/BuyButton");
    auto* detail = manager->FindOpenWindow<DetailWindow>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->SelectedType(), DetailWindow::Type::Hireable);
}

TEST_F(ListWindowTest, TheHireTabCountsDownAndRefreshesForFree) {
    // 28799 s is 7 × 3600 + 59 × 60 + 59, and 3725 s is 3600 + 2 × 60 + 5; each part is padded to
    // two digits.
    EXPECT_EQ(HireLumberjacksList::CountdownText(28799), "New hires in: 07:59:59");
    EXPECT_EQ(HireLumberjacksList::CountdownText(3725), "New hires in: 01:02:05");
    company.Level.SetValue(3);
    gems.Amount.SetValue(3);
    model.NewLumberjacksInShop.SetValue(true);
    // The countdown follows the clock, so a simulated one makes its text predictable.
    rt.Clock().UseSimulated(1.8e9);
    Build();  // opens on the hire tab, whose first frame comes next
    Frames(1);
    EXPECT_FALSE(model.NewLumberjacksInShop.Value()) << "seen";
    EXPECT_EQ(Text(*window, "HireList/ReloadLumberjacksButton/Label"), "Refresh <color=#F8E288>0</color><g>");
    Click(*window, "HireList/ReloadLumberjacksButton");
    // The label gave a price of 0, so the three gems must be untouched although the shop now holds
    // three candidates.
    EXPECT_EQ(gems.Amount.Value(), 3);
    EXPECT_EQ(model.HireableLumberjacks.size(), 3u);
    Frames(4);  // one second
    // One second off eight hours: 28800 - 1 = 28799 s, the first value checked above.
    EXPECT_EQ(Text(*window, "HireList/ReloadLumberjacksTimer"), "New hires in: 07:59:59");
}

TEST_F(ListWindowTest, TheWorkersButtonIsLockedBelowLevelTwoAndItsBadgeIsCheckedEveryMoment) {
    bool enabled = true;
    std::string lock;
    Engine::GameObject& badge = rt.CreateObject("Badge");
    LumberjacksButtonController::Setup s;
    // Stands in for the tab itself and records the last state and lock text that the controller
    // sent.
    s.SetTabEnabled = [&](bool e, const std::string& text) {
        enabled = e;
        lock = text;
    };
    s.NotificationIcon = &badge;
    s.CompanyModel = &company;
    s.LumberjacksModel = &model;
    Crew("Bob");
    rt.CreateObject("Tab").AddComponent<LumberjacksButtonController>(s);
    Frames(1);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(lock, "Level 2");
    company.Level.SetValue(3);  // a crew of 1 under a limit of 2 wants the badge
    // No frame runs in between, so the lock must react to the level change itself and not wait for
    // a timed check.
    EXPECT_TRUE(enabled);
    // Switching the badge off by hand shows when the controller next looks: still off after 1 s,
    // on again by 1.5 s.
    badge.SetActive(false);
    Frames(4);  // 1 s
    EXPECT_FALSE(badge.IsActiveSelf());
    Frames(2);
    EXPECT_TRUE(badge.IsActiveSelf());
}

}  // namespace
