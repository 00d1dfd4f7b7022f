// A newcomer's first minute in the window: the first-time hint shows its first step, follows
// the first log, is dismissed with a real click on its OK, and never comes back.
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Testing::WindowGame;
constexpr const char* HintOk = "Canvas/TabContent/FirstTimeHint/Bubble/CloseButton";

int Shown(const Engine::Json& s) { return s.contains("firstTimeHint") ? s["firstTimeHint"].value("shown", -9) : -9; }

TEST(FirstTimeHintE2E, TheHintFollowsTheFirstLogAndARealClickOnOkEndsItForGood) {
    std::string why;
    if (!Testing::CanRun(why)) GTEST_SKIP() << why;
    Testing::TempDir tmp;
    const auto data = tmp / "data";
    {
        WindowGame game;
        auto problem = WindowGame::StartGame(game, data, "1280x720", tmp / "shot.png");
        ASSERT_FALSE(problem) << *problem;
        ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return Shown(s) == 0; })) << "no first step on a new game";
        // Bob's first tree falls: the hint moves on to the storage.
        ASSERT_TRUE(game.Send("chop 1 1000"));
        ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return Shown(s) == 1; })) << "the felled tree was not seen";
        ASSERT_TRUE(game.Click(HintOk)) << "no OK on the hint";
        ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return Shown(s) == -1; })) << "the click did not close the hint";
        EXPECT_EQ(game.State()["firstTimeHint"]["step"], 3);
        ASSERT_EQ(game.Quit(), 0);
    }
    EXPECT_EQ(Testing::SavedRecord(data / "timbercrew.save", "first_time_hint_step"), 3);
    WindowGame again;
    auto problem = WindowGame::StartGame(again, data, "1280x720", tmp / "again.png");
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(again.Send("advance 3"));
    EXPECT_EQ(Shown(again.State()), -1) << "a dismissed hint came back after a restart";
    EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
