/*
 * Drives the worker detail window through its buttons and checks both the shown texts and the
 * models behind them: crew, reserve, coins, gems and attribute points. The type given to Open
 * decides which buttons a worker gets, and the company level unlocks further parts, so tests set
 * that level before opening where it matters. Frames advances a quarter of a second per frame,
 * while the hold on the fire button is timed in steps of a sixtieth. The number format and the job
 * toggle are static functions and are tested without a window.
 */
#include "engine/ui/Image.h"
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/lumberjacks/detail/JobToggleButton.h"
#include "game/ui/lumberjacks/detail/LumberjackInfoTab.h"
#include "game/ui/lumberjacks/detail/LumberjackStatsTab.h"
#include "game/ui/lumberjacks/detail/StatRow.h"
#include "game/ui/lumberjacks/WorkerWindowsFixture.h"

namespace {

using Gameplay::Systems::Jobs::JobType;
using Gameplay::View::Lumberjacks::CharacterPreviewRenderer;
using Testing::WorkerWindowsFixture;
using UI::Windows::Lumberjacks::Detail::JobToggleButton;
using UI::Windows::Lumberjacks::Detail::LumberjackStatsTab;
using Type = UI::Windows::Lumberjacks::Detail::LumberjackDetailType;

struct DetailWindowTest : WorkerWindowsFixture {};

TEST_F(DetailWindowTest, TheFirstHireClosesEverythingLaterHiresStayAndAFullCrewHiresIntoTheReserve) {
    company.Level.SetValue(3);
    // Each hire costs 20: 100 falls to 80, 60 and then 40 over the three hires below.
    coins.Amount.SetValue(100);
    auto first = Candidate("First");
    DetailWindow& w = Open(first, Type::Hireable);
    Click(w, "HireButton");
    EXPECT_TRUE(manager->OpenWindows().empty());
    EXPECT_EQ(closeAllTabs, 1);
    EXPECT_EQ(coins.Amount.Value(), 80);
    EXPECT_TRUE(anyHired.CurrentValue());
    ASSERT_EQ(model.ActiveLumberjacks.size(), 1u);

    // From the second hire on, the window stays open and switches to the list the worker went to,
    // and the tabs are not closed again.
    DetailWindow& second = Open(Candidate("Second"), Type::Hireable);
    Click(second, "HireButton");
    EXPECT_EQ(manager->OpenWindows().size(), 1u);
    EXPECT_EQ(second.SelectedType(), Type::Active);
    EXPECT_EQ(closeAllTabs, 1);

    DetailWindow& third = Open(Candidate("Third"), Type::Hireable);  // the crew of 2 is full
    Click(third, "HireButton");
    EXPECT_EQ(third.SelectedType(), Type::Inactive);
    // With no room in the crew the hire still goes through and still costs 20, but the worker
    // lands in the reserve.
    ASSERT_EQ(model.InactiveLumberjacks.size(), 1u);
    EXPECT_EQ(model.InactiveLumberjacks[0]->Name.Value(), "Third");
    EXPECT_EQ(coins.Amount.Value(), 40);

    // Too few coins: the button greys out and shows the inactive token.
    auto dear = Candidate("Dear");
    // Far above the 40 coins left.
    dear->Price = 1000;
    DetailWindow& fourth = Open(dear, Type::Hireable);
    EXPECT_FALSE(Button(fourth, "HireButton").Interactable);
    // Called directly, past the greyed button, so Hire itself has to refuse when the coins are too
    // few.
    fourth.Hire();
    EXPECT_EQ(model.InactiveLumberjacks.size(), 1u);
}

TEST_F(DetailWindowTest, LevelUpKeepsNoSpareExperienceAndAddsThePointsOfTheNewLevel) {
    coins.Amount.SetValue(25);
    auto bob = Crew("Bob", 5);
    // More than level 5 needs. What is left over is dropped, so experience ends at 0 after the
    // level-up.
    bob->Experience.SetValue(150);
    DetailWindow& w = Open(bob, Type::Active);
    EXPECT_TRUE(Button(w, "LevelUpButton").Interactable);
    EXPECT_EQ(Text(w, "LevelUpButton/Label"), "Level up");
    Click(w, "LevelUpButton");
    EXPECT_EQ(bob->Level.Value(), 6);
    EXPECT_EQ(bob->Experience.Value(), 0);
    // The new level counts: the old one would give only ceil(5 / 5) + 2 = 3.
    EXPECT_EQ(bob->UnassignedAttributePoints.Value(), 4);  // ceil(6 / 5) + 2
    EXPECT_EQ(coins.Amount.Value(), 15);
    EXPECT_EQ(Text(w, "LevelBackground/LevelText"), "Level 6");
    EXPECT_FALSE(Button(w, "LevelUpButton").Interactable) << "no experience for the next level";

    // The highest level depends on the worker's rarity. The frame after it lets the window pick up
    // the new level before the labels are read.
    bob->Level.SetValue(experience.GetMaxLevel(bob->Rarity.Value()));
    Frames(1);
    EXPECT_EQ(Text(w, "LevelUpButton/Label"), "MAX");
    EXPECT_EQ(Text(w, "LevelUpButton/Subtitle"), "LEVEL");
}

TEST_F(DetailWindowTest, TheButtonsFollowTheListTheCompanyLevelAndTheInfoTab) {
    // The flags are the expected visibility of each button or section for that list and company
    // level.
    struct Case {
        Type type;
        int level;
        bool deactivate, activate, levelUp, hire, jobs;
    };
    // The same crew worker serves every case, so the type passed to Open, not the list that holds
    // the worker, must decide the buttons.
    auto worker = Crew("Bob");
    // Levels 2 and 3 sit on either side of the unlock of DeactivateButton. At level 6 the three
    // types are compared, and the job section shows for the active worker only.
    for (const Case& c : {Case{Type::Active, 2, false, false, true, false, false},
                          Case{Type::Active, 3, true, false, true, false, false},
                          Case{Type::Active, 6, true, false, true, false, true},
                          Case{Type::Inactive, 6, false, true, true, false, false},
                          Case{Type::Hireable, 6, false, false, false, true, false}}) {
        // Gives each case a number of its own in failure output, since the levels stay below 10.
        SCOPED_TRACE(int(c.type) * 10 + c.level);
        company.Level.SetValue(c.level);
        DetailWindow& w = Open(worker, c.type);
        EXPECT_EQ(Shown(w, "DeactivateButton"), c.deactivate);
        EXPECT_EQ(Shown(w, "ActivateButton"), c.activate);
        EXPECT_EQ(Shown(w, "LevelUpButton"), c.levelUp);
        EXPECT_EQ(Shown(w, "HireButton"), c.hire);
        EXPECT_EQ(Shown(w, "JobsObject"), c.jobs);
        EXPECT_EQ(Button(w, "InfoTabButton").Interactable, c.level >= 4);
        // The true argument extends the search to inactive children, so the label is found whether
        // or not it is showing.
        EXPECT_EQ(Button(w, "InfoTabButton").GetGameObject().GetComponentInChildren<Engine::UI::Text>(true)->Value,
                  c.level >= 4 ? "Info" : "Level 4");
        // The Info tab hides all four action buttons, including those the case expects on the
        // first tab.
        if (c.level >= 4) {
            Click(w, "InfoTabButton");
            for (const char* b : {"DeactivateButton", "ActivateButton", "LevelUpButton", "HireButton"})
                EXPECT_FALSE(Shown(w, b)) << b;
        }
        // The next case has to open the window from closed, with its own level and type.
        w.Close();
        Frames(1);
    }
}

TEST_F(DetailWindowTest, ActivatingIntoAFullCrewShowsTheHintForFiveSecondsFromTheLastPress) {
    // Two workers fill the crew, so activating a third must be refused.
    Crew("A");
    Crew("B");
    auto spare = Reserve("C");
    DetailWindow& w = Open(spare, Type::Inactive);
    Click(w, "ActivateButton");
    EXPECT_TRUE(Shown(w, "TooManyWorkersObject"));
    Frames(12);  // 3 s
    // The second press restarts the five seconds. If the first press still counted, the hint would
    // be gone after 3 + 4 = 7 seconds, when it is checked below.
    Click(w, "ActivateButton");
    Frames(16);  // 4 s after the second press
    EXPECT_TRUE(Shown(w, "TooManyWorkersObject"));
    // Makes 21 frames, or 5.25 seconds, since the second press, just past the limit.
    Frames(5);
    EXPECT_FALSE(Shown(w, "TooManyWorkersObject"));
    EXPECT_EQ(model.InactiveLumberjacks.size(), 1u);
}

TEST_F(DetailWindowTest, StatRowsSpendPointsAndShowTheirStepUntilTheMaximum) {
    auto bob = Crew("Bob");
    // Exactly enough for two steps, as the step to level n costs n points: 1 + 2 = 3.
    bob->UnassignedAttributePoints.SetValue(3);
    DetailWindow& w = Open(bob, Type::Active);
    EXPECT_EQ(Text(w, "AttributesTab/AttributePoints"), "Attribute points: 3 (AP)");
    EXPECT_EQ(Text(w, "AttributesTab/ChopPowerRow/EffectText"), "1 <color=#71BB4F>+0.3</color>");
    EXPECT_EQ(Text(w, "AttributesTab/ChopSpeedRow/EffectText"), "1 <color=#71BB4F>+0.25</color>");
    Click(w, "AttributesTab/ChopPowerRow/LevelUpButton");  // costs 1
    Click(w, "AttributesTab/ChopPowerRow/LevelUpButton");  // costs 2
    EXPECT_EQ(bob->ChopPowerLevel.Value(), 2);
    EXPECT_EQ(bob->UnassignedAttributePoints.Value(), 0);
    // The row shows the stored level plus one, so level 2 reads as "3". The next step would cost 3
    // points and none are left.
    EXPECT_EQ(Text(w, "AttributesTab/ChopPowerRow/LevelText"), "3");
    EXPECT_EQ(Text(w, "AttributesTab/ChopPowerRow/ApNeededText"), "3 ap");
    EXPECT_FALSE(Shown(w, "AttributesTab/ChopPowerRow/LevelUpButton")) << "too few points";

    // Plenty of points, so only the maximum level can be what hides the button.
    bob->UnassignedAttributePoints.SetValue(50);
    bob->ChopPowerLevel.SetValue(3);  // the maximum
    Frames(1);
    EXPECT_EQ(Text(w, "AttributesTab/ChopPowerRow/EffectText"), "1.8 <color=#71BB4F>MAX LEVEL</color>");
    EXPECT_EQ(Text(w, "AttributesTab/ChopPowerRow/ApNeededText"), "");
    EXPECT_FALSE(Shown(w, "AttributesTab/ChopPowerRow/LevelUpButton"));

    // A hire-list worker's rows never offer to spend, whatever the points.
    auto candidate = Candidate("Cand");
    candidate->UnassignedAttributePoints.SetValue(50);
    DetailWindow& hire = Open(candidate, Type::Hireable);
    EXPECT_FALSE(Shown(hire, "AttributesTab/WalkSpeedRow/LevelUpButton"));
    // The step is left out for a candidate, but its colour tags remain around the empty text.
    EXPECT_EQ(Text(hire, "AttributesTab/WalkSpeedRow/EffectText"), "1 <color=#71BB4F></color>");
}

TEST(StatsTabFormat, NumbersKeepUpToTheirDecimalsWithoutTrailingZeros) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // Catches the one message that the unsupported case below is expected to log.
    Engine::ScopedLogCapture log;
    // Three decimals are not supported: the value falls back to two and a message is logged. 3.55f
    // is stored slightly below 3.55, so rounding the binary value would give 3.5 instead of 3.6. A
    // small negative that rounds to zero must read "0", without a minus sign.
    for (Case c : {Case{1, 1, "1"}, Case{1.25f, 1, "1.3"}, Case{1.24f, 1, "1.2"}, Case{1.25f, 2, "1.25"},
                   Case{2.5f, 2, "2.5"}, Case{0, 2, "0"}, Case{1.234f, 3, "1.23"},
                   // As the label format rounds the float as written, not its binary neighbour.
                   Case{3.55f, 1, "3.6"}, Case{3.85f, 1, "3.9"}, Case{0.35f, 1, "0.4"}, Case{1.005f, 2, "1.01"},
                   Case{-0.04f, 1, "0"}})
        EXPECT_EQ(LumberjackStatsTab::FormatNumber(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    ASSERT_EQ(log.Sink.Entries().size(), 1u);
    EXPECT_EQ(log.Sink.Entries()[0].Message, "Unsupported number of decimals 3");
}

TEST_F(DetailWindowTest, FiringNeedsAHoldOfMoreThanTwoSecondsAndTheExclusiveWorkerHasNoFireSection) {
    // The Info tab, which holds the fire section, opens from company level 4.
    company.Level.SetValue(4);
    auto bob = Crew("Bob");
    DetailWindow& w = Open(bob, Type::Active);
    Click(w, "InfoTabButton");
    Engine::UI::Button& fire = Button(w, "InfoTab/FireSection/FireButton");
    // The hold shows its progress on the button and empties when let go early.
    Engine::GameObject* progressObj = Find(w, "InfoTab/FireSection/FireButton/HoldProgress");
    ASSERT_NE(progressObj, nullptr);
    auto* progress = progressObj->GetComponent<Engine::UI::Image>();
    EXPECT_FLOAT_EQ(progress->FillAmount(), 0);
    ASSERT_TRUE(fire.Press());
    // Sixty steps make one second, half of the two-second hold. The tolerance leaves room for a
    // step or so of difference.
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_NEAR(progress->FillAmount(), 0.5f, 0.03f);
    // 114 steps in all, just short of two seconds, so letting go now must leave the worker in the
    // crew.
    for (int i = 0; i < 54; ++i) rt.Step(1.0 / 60);  // 1.9 s
    fire.Release();
    Frames(2);
    EXPECT_EQ(model.ActiveLumberjacks.size(), 1u);
    EXPECT_FLOAT_EQ(progress->FillAmount(), 0);
    // The new hold has to start from zero. It fires while the button is still down, without a
    // release, and closes the window along with the worker.
    ASSERT_TRUE(fire.Press());
    for (int i = 0; i < 126; ++i) rt.Step(1.0 / 60);  // 2.1 s
    EXPECT_TRUE(model.ActiveLumberjacks.empty());
    EXPECT_TRUE(manager->OpenWindows().empty());

    // A tap (press and click at once) never fires, however long the window stays open.
    auto ann = Crew("Ann");
    DetailWindow& again = Open(ann, Type::Active);
    Click(again, "InfoTabButton");
    Click(again, "InfoTab/FireSection/FireButton");
    // Five seconds, well beyond the hold time, would expose a press that was left running after
    // the tap.
    Frames(20);
    EXPECT_EQ(model.ActiveLumberjacks.size(), 1u);

    // Set before Open, so the window sees it when it fills the tab.
    ann->Fireable = false;
    DetailWindow& exclusive = Open(ann, Type::Active);
    Click(exclusive, "InfoTabButton");
    EXPECT_FALSE(Shown(exclusive, "InfoTab/FireSection"));
}

TEST_F(DetailWindowTest, ResettingStatsPaysGemsOrSaysWhyNot) {
    company.Level.SetValue(4);
    auto bob = Crew("Bob");
    DetailWindow& w = Open(bob, Type::Active);
    Click(w, "InfoTabButton");
    EXPECT_EQ(Text(w, "InfoTab/ResetButton/Label"), "Reset stats <color=#F8E288>5</color><g>");

    gems.Amount.SetValue(10);
    Click(w, "InfoTab/ResetButton");  // nothing invested: free and nothing happens
    EXPECT_EQ(gems.Amount.Value(), 10);

    // Two levels cost 1 + 2 points and the single level below costs 1, which makes the 4 points
    // given back.
    bob->ChopPowerLevel.SetValue(2);  // 1 + 2 points
    bob->MoveSpeedCarryLevel.SetValue(1);
    Frames(1);
    EXPECT_EQ(Text(w, "InfoTab/ApText"), "Reset all stats.\nYou will get all attribute points (4) back.");
    Click(w, "InfoTab/ResetButton");
    EXPECT_EQ(gems.Amount.Value(), 5);
    EXPECT_EQ(bob->UnassignedAttributePoints.Value(), 4);
    EXPECT_EQ(bob->ChopPowerLevel.Value(), 0);
    EXPECT_EQ(bob->MoveSpeedCarryLevel.Value(), 0);

    // Fewer than the 5 gems the reset costs.
    gems.Amount.SetValue(1);
    // Something must be invested, or the reset would end early as the free case above.
    bob->ChopSpeedLevel.SetValue(1);
    Click(w, "InfoTab/ResetButton");
    EXPECT_NE(manager->FindOpenWindow<UI::Windows::ToastMessage>(), nullptr) << "below level 5: a toast";
    EXPECT_EQ(openShop, 0);
    // From company level 5 the same shortage opens the shop instead of a toast. In both cases the
    // invested level is kept.
    company.Level.SetValue(5);
    Click(w, "InfoTab/ResetButton");
    EXPECT_EQ(openShop, 1);
    EXPECT_EQ(bob->ChopSpeedLevel.Value(), 1);
}

TEST_F(DetailWindowTest, ATapOnAWorkerInTheLevelOpensItsWindowFromCompanyLevelTwo) {
    auto bob = Crew("Bob");
    // The company level is passed in as an argument. Below 2 the call returns null and shows a
    // toast instead of the window.
    EXPECT_EQ(DetailWindow::OpenForCrewWorker(rt, bob, 1), nullptr);
    auto* toast = manager->FindOpenWindow<UI::Windows::ToastMessage>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(TextOf(*toast, "MessageText"), "Unlocks at company level 2");
    DetailWindow* w = DetailWindow::OpenForCrewWorker(rt, bob, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Lumberjack(), bob);
    EXPECT_EQ(w->SelectedType(), Type::Active);
}

// Job types are bit flags, and toggling flips one bit. All has every bit set, so taking out Chop,
// which is bit 1, leaves -2. A missing kind is added and a present one is removed.
TEST(JobToggle, FlipsItsOwnKindAndLeavesTheOtherBits) {
    EXPECT_EQ(int(JobToggleButton::Toggled(JobType::All, JobType::Chop)), -1 & ~1);
    EXPECT_EQ(JobToggleButton::Toggled(JobType::Carry, JobType::Chop), JobType::Carry | JobType::Chop);
    EXPECT_EQ(JobToggleButton::Toggled(JobType::Chop | JobType::Carry, JobType::Carry), JobType::Chop);
}

TEST_F(DetailWindowTest, PortraitsSitApartAndReopeningLeavesNoModelsBehind) {
    auto a = Crew("A"), b = Crew("B");
    // Later counts are compared with this baseline, so renderers that were already active do not
    // matter.
    int before = CharacterPreviewRenderer::RenderersActive(rt);
    DetailWindow& first = Open(a, Type::Active);
    ASSERT_NE(first.PreviewRenderer(), nullptr);
    // Returns the window that is already open, as checked below, so it adds no second portrait.
    DetailWindow* second = manager->OpenWindow<DetailWindow>();
    // One detail window at a time: a second portrait comes from a rig of its own.
    Engine::GameObject& rig = rt.Pool().Take(first.GetSetup().PreviewTemplate, Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
    auto* other = rig.GetComponent<CharacterPreviewRenderer>();
    other->Init(b);
    EXPECT_EQ(second, &first);
    EXPECT_EQ(CharacterPreviewRenderer::RenderersActive(rt), before + 2);
    float d1 = glm::length(first.PreviewRenderer()->GetTransform().Position());
    float d2 = glm::length(other->GetTransform().Position());
    // Each active renderer takes the next place, 100 units further from the origin. With none
    // active before, the two stand at 100 and 200.
    EXPECT_NEAR(d1, 100 * (before + 1), 1e-3);
    EXPECT_NEAR(d2, 100 * (before + 2), 1e-3);
    EXPECT_EQ(first.PreviewRenderer()->CharacterView()->GetGameObject().Layer(), CharacterPreviewRenderer::PreviewLayer);
    EXPECT_NE(first.GetSetup().CharacterPreviewImage->RenderTextureId, 0u);
    // This rig was taken from the pool by hand, so it goes back by hand. The window gives up its
    // own portrait when it closes.
    rt.Pool().Release(rig);
    first.Close();
    Frames(2);
    EXPECT_EQ(CharacterPreviewRenderer::RenderersActive(rt), before);

    size_t objects = 0;
    for (int i = 0; i < 20; ++i) {
        DetailWindow& w = Open(i % 2 ? a : b, Type::Active);
        w.Close();
        Frames(2);
        // Counted only after both workers have been shown once, when first-time objects already
        // exist. The 18 rounds that follow must not change the total over the kept scene and the
        // active one.
        if (i == 1) objects = rt.Scenes().KeepAcrossLoadsScene().Objects().size() + rt.Scenes().ActiveScene()->Objects().size();
    }
    EXPECT_EQ(rt.Scenes().KeepAcrossLoadsScene().Objects().size() + rt.Scenes().ActiveScene()->Objects().size(), objects);
    EXPECT_EQ(CharacterPreviewRenderer::RenderersActive(rt), before);
}

}  // namespace
