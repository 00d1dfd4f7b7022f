/*
 * Checks the company level-up through the real interface objects: the window with its rewards and
 * buttons, and the panel in the top bar that opens it. Both fixtures build on ShellFixture, whose
 * models, sounds and window manager the tests change directly. A test sets level and XP, runs some
 * frames, then reads texts and visibility or clicks a button. Clicks are followed back to the
 * models, so display and payout are checked together.
 */
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/windows/company/CompanyLevelPanelView.h"
#include "game/ui/windows/company/CompanyLevelUpWindow.h"
#include "game/ui/windows/company/LevelUpCompanyHint.h"

using UI::Windows::Company::CompanyLevelUpWindow;

namespace {

struct CompanyLevelTest : Testing::ShellFixture {
    // The window for a company at `level` with enough XP, opened as the panel opens it.
    CompanyLevelUpWindow& Open(int level) {
        // The manager is made once per test, so a test may call Open repeatedly in a loop.
        if (!manager) MakeShellManager();
        company.Level.SetValue(level);
        // The XP needed depends on the level, so the level has to be set first.
        company.CurrentXp.SetValue(company.XpNextLevel().Value());
        auto* w = manager->OpenWindow<CompanyLevelUpWindow>();
        EXPECT_NE(w, nullptr);
        w->Init();
        Frames(1);
        return *w;
    }
    Engine::GameObject& Frame(CompanyLevelUpWindow& w) { return *Find(w.GetGameObject(), "Frame"); }
};

// The window mixes two levels: the heading, badge and unlock text belong to level 2, which is
// being reached, while the rewards are those of level 1, which is being left.
TEST_F(CompanyLevelTest, ShowsTheNextLevelWithItsUnlockTextAndTheRewardsOfTheCurrentOne) {
    CompanyLevelUpWindow& w = Open(1);
    Engine::GameObject& f = Frame(w);
    EXPECT_EQ(Text(f, "ReachedLevelText"), "Reached level 2");
    EXPECT_EQ(Text(f, "LevelBadge/LevelText"), "2");
    EXPECT_EQ(Text(f, "UnlockSubtitleText"), "Crew unlocked!\nHire more.");  // the two characters \n break the line
    EXPECT_TRUE(Shown(f, "UnlockTitleText"));
    EXPECT_EQ(Text(f, "RewardNormalCurrency"), "<color=#FFD34D><c> +10</color>");
    EXPECT_EQ(Text(f, "RewardBonusCurrency"), "<color=#5ED1F2><g> +1</color>");
    EXPECT_EQ(Text(f, "AdButton/AdBonusAmountText"), "+5<c>");
    // With a bonus on offer, the two buttons stand together and the centred one stays hidden.
    EXPECT_TRUE(Shown(f, "ContinueButton"));
    EXPECT_TRUE(Shown(f, "AdButton"));
    EXPECT_FALSE(Shown(f, "ContinueButtonCenter"));

    ASSERT_TRUE(Button(f, "ContinueButton").Click());
    EXPECT_EQ(company.Level.Value(), 2);
    // The XP was exactly the amount needed, so nothing is left over after the level-up.
    EXPECT_EQ(company.CurrentXp.Value(), 0);
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 10);  // level 1's rewards, read before the level-up
    EXPECT_DOUBLE_EQ(gems.Amount.Value(), 1);
    EXPECT_TRUE(manager->OpenWindows().empty());
}

TEST_F(CompanyLevelTest, TheWindowCoversNeitherTheTopBarNorTheTabBarFrom800x600To1920x1080) {
    // The layout needs a rectangle on the canvas itself to measure the room from; it is added only
    // when the fixture has not done so.
    if (!canvas->GetComponent<Engine::UI::RectTransform>()) canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
    UI::HudPrefabs::SetUpScreenScaling(*canvas);
    CompanyLevelUpWindow& w = Open(1);
    Engine::GameObject& f = Frame(w);
    struct Size {
        int W, H;
    };
    for (Size size : {Size{800, 600}, Size{1280, 720}, Size{1920, 1080}}) {
        rt.GetScreen().SetSize(size.W, size.H);
        canvas->GetComponent<Engine::UI::Canvas>()->MatchWidthOrHeight = 1;  // as the adaptor sets it for these
        // Measured in canvas units, with y growing downwards: the room ends where the tab bar
        // begins, at the canvas's lower edge minus the bar's height. It is worked out for each
        // size because scaling changes the canvas rectangle.
        const float bottom = Engine::UI::CanvasLayout::RectOf(*canvas).Max.y - UI::ShellPrefabs::TabBarHeight;
        // The text and the button are measured as well as the frame, since a child can reach
        // beyond its parent's rectangle.
        for (Engine::GameObject* part : {&f, Find(f, "AdButton/AdBonusAmountText"), Find(f, "ContinueButton")}) {
            ASSERT_NE(part, nullptr);
            const Engine::UI::Rect r = Engine::UI::CanvasLayout::RectOf(*part);
            EXPECT_TRUE(r.Min.y >= UI::HudPrefabs::TopBarHeight && r.Max.y <= bottom)
                << part->Name() << " from " << r.Min.y << " to " << r.Max.y << ", the room from "
                << UI::HudPrefabs::TopBarHeight << " to " << bottom << " at " << size.W << "x" << size.H;
        }
    }
    // Puts the screen back, so the last size tried does not carry over.
    rt.GetScreen().Reset();
}

TEST_F(CompanyLevelTest, ItsFrameIsOpaqueSoTheLevelNeverShowsThroughTheText) {
    CompanyLevelUpWindow& w = Open(1);
    auto* image = Frame(w).GetComponent<Engine::UI::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->Color.A, 1.0f);
}

TEST_F(CompanyLevelTest, ALevelWithoutGemsOrUnlockTextHidesThoseLines) {
    // Rewards are read for the current level and the unlock text for the next, so a single window
    // at level 3 covers both missing lines.
    Engine::GameObject& f = Frame(Open(3));  // no gems at level 3, no text for level 4
    EXPECT_FALSE(Shown(f, "RewardBonusCurrency"));
    EXPECT_TRUE(Shown(f, "RewardNormalCurrency"));
    EXPECT_FALSE(Shown(f, "UnlockTitleText"));
    EXPECT_FALSE(Shown(f, "UnlockSubtitleText"));
}

TEST_F(CompanyLevelTest, WithoutABonusOnlyTheCentredContinueShows) {
    for (bool offersOn : {true, false}) {
        // Covers the two ways to have no bonus: an amount of 0 while offers are on, and an amount
        // of 5 while offers are off. Either one alone must hide the bonus button.
        company.SetRewardLists({10}, {1}, {offersOn ? 0.0 : 5.0});
        bonusOffers.SetCurrentValue(offersOn);
        // Sets the level back to 1, since the click in the previous pass raised it.
        CompanyLevelUpWindow& w = Open(1);
        Engine::GameObject& f = Frame(w);
        EXPECT_FALSE(Shown(f, "AdButton")) << offersOn;
        EXPECT_FALSE(Shown(f, "ContinueButton")) << offersOn;
        EXPECT_TRUE(Shown(f, "ContinueButtonCenter")) << offersOn;
        ASSERT_TRUE(Button(f, "ContinueButtonCenter").Click());
        Frames(1);
    }
}

TEST_F(CompanyLevelTest, TheBonusPaysEverythingAndNeverAsksForAReview) {
    company.SetXpNeededPerLevelList(std::vector<int>(20, 100));
    company.SetRewardLists(std::vector<double>(20, 10), std::vector<double>(20, 1), std::vector<double>(20, 5));
    // Level 8 is one where the plain continue button does ask an unrated player, as the next test
    // shows, so the 0 prompts below come from taking the bonus. The lists are filled well past
    // this level.
    CompanyLevelUpWindow& w = Open(8);
    ASSERT_TRUE(Button(Frame(w), "AdButton").Click());
    Frames(3);
    EXPECT_EQ(company.Level.Value(), 9);
    // The normal reward of 10 plus the bonus of 5.
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 15);
    EXPECT_DOUBLE_EQ(gems.Amount.Value(), 1);
    EXPECT_EQ(reviewPrompts, 0);
}

TEST_F(CompanyLevelTest, ContinueAsksForAReviewAtMultiplesOfFourThatAreNotMultiplesOfThree) {
    company.SetXpNeededPerLevelList(std::vector<int>(40, 100));
    struct Case {
        int level;
        bool playerRated;
        bool prompt;
    };
    // The level that counts is the one before the level-up: 8 prompts although the company then
    // stands at 9. 12 is ruled out as a multiple of three, 7 is a multiple of neither, and the
    // last row shows that a player who has already rated is not asked.
    for (Case c : {Case{8, false, true}, Case{4, false, true}, Case{16, false, true}, Case{12, false, false},
                   Case{9, false, false}, Case{3, false, false}, Case{7, false, false}, Case{8, true, false}}) {
        rated.SetCurrentValue(c.playerRated);
        // The counter belongs to the fixture, so it is cleared for every case.
        reviewPrompts = 0;
        CompanyLevelUpWindow& w = Open(c.level);
        ASSERT_TRUE(Button(Frame(w), "ContinueButton").Click());
        Frames(3);
        EXPECT_EQ(reviewPrompts, c.prompt ? 1 : 0) << c.level << " rated " << c.playerRated;
        EXPECT_EQ(company.Level.Value(), c.level + 1);
    }
}

struct CompanyPanelTest : Testing::ShellFixture {
    Engine::GameObject* panel = nullptr;
    // Builds the whole shell and keeps its company panel. Tests may set level and XP beforehand to
    // choose the state in which the panel first appears.
    void Build() {
        terms.DefaultValue = true;  // no terms window stopping the clock
        MakeShellManager();
        Engine::GameObject& topBar = rt.CreateObject("TopBar", nullptr, &canvas->GetTransform());
        UI::ShellPrefabs::BuildShell(*canvas, topBar, Refs());
        panel = Find(topBar, "CompanyPanel");
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
};

TEST_F(CompanyPanelTest, TheSoundPlaysOnceWhenTheXpGetsThere) {
    company.CurrentXp.SetValue(90);
    Build();
    EXPECT_EQ(Text(*panel, "LevelBadge/LevelText"), "1");
    EXPECT_FALSE(Shown(*panel, "LevelUpButton/LevelUpIcon"));
    // Goes from 90 to the 100 needed, and this crossing triggers the sound. The later step to 120
    // starts from enough XP already, so the count stays at 1.
    company.CurrentXp.SetValue(100);
    EXPECT_EQ(Plays(levelUpSound), 1);
    EXPECT_TRUE(Shown(*panel, "LevelUpButton/LevelUpIcon"));
    EXPECT_TRUE(Shown(*panel, "LevelUpButton/Glow"));
    EXPECT_FLOAT_EQ(Find(*panel, "XpBar/Fill")->GetComponent<Engine::UI::Image>()->FillAmount(), 1.0f);
    company.CurrentXp.SetValue(120);
    EXPECT_EQ(Plays(levelUpSound), 1);
}

TEST_F(CompanyPanelTest, TheButtonOpensTheWindowOnlyWithEnoughXp) {
    Build();
    company.CurrentXp.SetValue(50);
    // 50 of the 100 XP needed fills half the bar.
    EXPECT_FLOAT_EQ(Find(*panel, "XpBar/Fill")->GetComponent<Engine::UI::Image>()->FillAmount(), 0.5f);
    // The button accepts the click even without enough XP; it is the handler that opens no window.
    ASSERT_TRUE(Button(*panel, "LevelUpButton").Click());
    EXPECT_EQ(manager->FindOpenWindow<CompanyLevelUpWindow>(), nullptr);
    company.CurrentXp.SetValue(100);
    ASSERT_TRUE(Button(*panel, "LevelUpButton").Click());
    EXPECT_NE(manager->FindOpenWindow<CompanyLevelUpWindow>(), nullptr);
}

TEST_F(CompanyPanelTest, TheHintComesASecondAfterLevelOnesXpAndGoesAtTheLevelUp) {
    company.CurrentXp.SetValue(100);
    Build();
    Engine::GameObject* hint = Find(*panel, "LevelUpHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsActiveSelf());
    // Build has already run one frame, so these four bring the total to five frames of a quarter
    // second each, just past the one-second delay.
    Frames(4);  // 1.25 s
    EXPECT_TRUE(hint->IsActiveSelf());
    Frames(2);
    // After two more frames the hint must have reached its full size.
    EXPECT_FLOAT_EQ(hint->GetTransform().LocalScale().x, 1.0f);
    company.LevelUp();
    Frames(4);
    EXPECT_FALSE(hint->IsActiveSelf());
}

TEST_F(CompanyPanelTest, TheHintNeverShowsPastLevelOne) {
    company.Level.SetValue(2);
    company.CurrentXp.SetValue(200);
    Build();
    // Nine frames with the one in Build, about 2.25 seconds, so the delay seen in the previous
    // test has clearly passed.
    Frames(8);
    EXPECT_FALSE(Find(*panel, "LevelUpHint")->IsActiveSelf());
}

}  // namespace
