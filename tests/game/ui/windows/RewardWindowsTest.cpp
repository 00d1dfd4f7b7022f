/*
 * Tests what the level-completed window and the generic reward window show and pay out. The
 * fixture links three sub-levels across two levels; OpenCompleted loads one of them into the level
 * model before it opens the window and calls Init, which takes no arguments and so depends on that
 * model. Button presses pay into the fixture's coins and gems, which tests with several cases set
 * back to zero for each. The automatic press of Continue and the hiding of the bonus button are
 * covered as well.
 */
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/RewardPanel.h"
#include "game/ui/windows/WindowsFixture.h"

using UI::Windows::GenericRewardWindow;
using UI::Windows::LevelCompletedWindow;
using UI::Windows::RewardPanel;

namespace {

TEST(RewardPanel, AmountsUseGeneralNumberFormWithSevenDigits) {
    struct Case {
        float amount;
        const char* text;
    };
    // Up to seven digits are written in full, so 1234567 stays as it is. 12345678 has eight, is
    // rounded to seven significant ones and turns into 1.234568E+07. The same limit makes 0.1f
    // print as 0.1, though the float is not exactly that.
    for (Case c : {Case{100, "100"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{1234567, "1234567"},
                   Case{12345678, "1.234568E+07"}, Case{1500000, "1500000"}, Case{0, "0"}}) {
        EXPECT_EQ(RewardPanel::FormatAmount(c.amount), c.text) << c.amount;
    }
}

// Two levels: "1-1", "1-2" and "2-1", linked as the map loader links them.
struct RewardWindowsTest : Testing::WindowsFixture {
    Data::MapLevel& level1 = assets.Create<Data::MapLevel>("L1");
    Data::MapLevel& level2 = assets.Create<Data::MapLevel>("L2");
    Data::MapSubLevel& sub11 = assets.Create<Data::MapSubLevel>("1-1");
    Data::MapSubLevel& sub12 = assets.Create<Data::MapSubLevel>("1-2");
    Data::MapSubLevel& sub21 = assets.Create<Data::MapSubLevel>("2-1");
    Korvel::Variables::BoolVariable& continueByItself = assets.Create<Korvel::Variables::BoolVariable>("ContinueByItself");

    RewardWindowsTest() {
        level1.NextLevel = &level2;
        level1.SubLevels = {&sub11, &sub12};
        level2.SubLevels = {&sub21};
        // sub12 gets no NextSubLevel, although 2-1 follows it. The way there leads through its
        // ParentLevel, that level's NextLevel and the first of its SubLevels, so the parent links
        // below are needed too.
        sub11.NextSubLevel = &sub12;
        for (auto* s : {&sub11, &sub12}) s->ParentLevel = &level1;
        sub21.ParentLevel = &level2;
        // Three different amounts, so a text or a payout that takes the wrong one is noticed.
        sub12.NormalCurrencyCompleteReward = 100;
        sub12.PremiumCurrencyCompleteReward = 5;
        sub12.AdNormalCurrencyBonusReward = 50;
    }

    LevelCompletedWindow& OpenCompleted(Data::MapSubLevel& current) {
        // The manager is made on the first call only, which lets a test call this in a loop and
        // reopen the window under the same manager.
        if (!manager) MakeManager();
        levelModel.LoadData({}, &current);
        LevelCompletedWindow* w = manager->OpenWindow<LevelCompletedWindow>();
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and so do not
        // compile in a function that returns a reference.
        EXPECT_NE(w, nullptr);
        w->Init();
        return *w;
    }
};

TEST_F(RewardWindowsTest, NextSubLevelCrossesIntoTheNextLevelAndEndsWithTheMap) {
    EXPECT_EQ(LevelCompletedWindow::NextAfter(sub11), &sub12);
    EXPECT_EQ(LevelCompletedWindow::NextAfter(sub12), &sub21);
    // level2 has no NextLevel, so null stands for the end of the map, and callers have to expect
    // it.
    EXPECT_EQ(LevelCompletedWindow::NextAfter(sub21), nullptr);
}

TEST_F(RewardWindowsTest, LevelCompletedTextsAreColouredWithTheCurrencies) {
    LevelCompletedWindow& w = OpenCompleted(sub12);
    // The two rewards are wrapped in a colour tag with the currency mark before the amount. The
    // bonus text carries no colour and has its mark after the amount.
    EXPECT_EQ(TextOf(w, "NormalRewardText"), "<color=#FFD34D><c> +100</color>");
    EXPECT_EQ(TextOf(w, "BonusRewardText"), "<color=#5ED1F2><g> +5</color>");
    EXPECT_EQ(TextOf(w, "AdBonusRewardText"), "+50<c>");
    EXPECT_EQ(TextOf(w, "Title"), "Level completed!");
}

TEST_F(RewardWindowsTest, NextAndBonusButtonsPayTheCompletionReward) {
    struct Case {
        const char* button;
        double coins;
    };
    // Next pays the 100 coins of the sub-level; the bonus button adds the 50 on top, which makes
    // 150. The 5 gems are the same either way.
    for (Case c : {Case{"NextButton", 100}, Case{"BonusButton", 150}}) {
        SCOPED_TRACE(c.button);
        coins.Amount.SetValue(0);
        gems.Amount.SetValue(0);
        LevelCompletedWindow& w = OpenCompleted(sub12);
        Engine::UI::Button* button = ButtonNamed(w, c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Click());
        EXPECT_DOUBLE_EQ(coins.Amount.Value(), c.coins);
        EXPECT_DOUBLE_EQ(gems.Amount.Value(), 5);
        EXPECT_FALSE(w.GetGameObject().IsActiveSelf());
        EXPECT_FALSE(button->Click());  // closed: a second press pays nothing
        EXPECT_DOUBLE_EQ(coins.Amount.Value(), c.coins);
    }
}

TEST_F(RewardWindowsTest, ContinueByItselfPressesContinueTenRealSecondsAfterOpeningAndOnlyWhenOn) {
    struct Case {
        bool on;
        double seconds;  // real time waited, in frames of 0.25 s
        bool pressed;
    };
    // A frame is 0.25 s, so 9.75 s is 39 frames and 10.25 s is 41, one on each side of the
    // ten-second mark. The row with the setting off waits a full minute to show that nothing is
    // pressed late.
    for (Case c : {Case{false, 60, false}, Case{true, 9.75, false}, Case{true, 10.25, true}}) {
        SCOPED_TRACE(std::to_string(c.on) + " " + std::to_string(c.seconds));
        continueByItself.SetCurrentValue(c.on);
        coins.Amount.SetValue(0);
        gems.Amount.SetValue(0);
        LevelCompletedWindow& w = OpenCompleted(sub12);
        // At three times the speed a game frame is worth 0.75 s, so a wait on the game clock would
        // be over after 14 frames and the 39-frame case would fail.
        rt.GetTime().TimeScale = 3;  // a sped-up game clock does not shorten the wait
        // Adding 0.5 rounds to the nearest whole frame, since the cast alone would drop a frame if
        // the division came out slightly low.
        Frames(int(c.seconds / Frame + 0.5));
        rt.GetTime().TimeScale = 1;
        EXPECT_EQ(!w.GetGameObject().IsActiveSelf(), c.pressed);
        EXPECT_DOUBLE_EQ(coins.Amount.Value(), c.pressed ? 100 : 0);  // Continue, not the bonus
        EXPECT_DOUBLE_EQ(gems.Amount.Value(), c.pressed ? 5 : 0);
        // A window that was not pressed is closed by hand, so the next case does not begin with it
        // still open.
        if (!c.pressed) {
            ASSERT_TRUE(ButtonNamed(w, "NextButton")->Click());
        }
        Frames(1);
    }
    // Turned on while the window is open: pressed once the ten seconds are over.
    continueByItself.SetCurrentValue(false);
    LevelCompletedWindow& w = OpenCompleted(sub12);
    // Sixty frames are 15 s, already past the limit. The wait counts from the opening and not from
    // the switch, so one more frame is enough once the setting is on.
    Frames(60);
    EXPECT_TRUE(w.GetGameObject().IsActiveSelf());
    continueByItself.SetCurrentValue(true);
    Frames(1);
    EXPECT_FALSE(w.GetGameObject().IsActiveSelf());
}

TEST_F(RewardWindowsTest, BonusButtonIsHiddenWhileBonusOffersAreOff) {
    assets.EnableAll();
    bonusOffers.SetCurrentValue(false);
    LevelCompletedWindow& w = OpenCompleted(sub12);
    EXPECT_FALSE(ChildNamed(w, "BonusButton")->IsActiveSelf());
    EXPECT_TRUE(ChildNamed(w, "NextButton")->IsActiveSelf());

    auto* chest = manager->OpenWindow<GenericRewardWindow>();
    ASSERT_NE(chest, nullptr);
    // The window has 20 bonus coins to offer, so its button is hidden because of the setting and
    // not for want of a reward.
    chest->Init(10, 20, 1, "chest", nullptr, true);
    EXPECT_FALSE(ChildNamed(*chest, "BonusButton")->IsActiveSelf());
}

TEST_F(RewardWindowsTest, GenericRewardBonusPaysExtraCoinsAndReportsTheClaim) {
    MakeManager();
    auto* w = manager->OpenWindow<GenericRewardWindow>();
    ASSERT_NE(w, nullptr);
    int claims = 0;
    // 30 coins, 70 more for the bonus and 2 gems. The bonus button pays both coin amounts, 30 + 70
    // = 100, leaves the gems at 2 and runs the claim callback once.
    w->Init(
        30, 70, 2, "chest", [&] { ++claims; }, true);
    EXPECT_EQ(TextOf(*w, "AdBonusRewardText"), "+70<c>");
    ASSERT_TRUE(ButtonNamed(*w, "BonusButton")->Click());
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 100);
    EXPECT_DOUBLE_EQ(gems.Amount.Value(), 2);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(manager->OpenWindows().empty());
}

}  // namespace
