// The pointer's look in the real window: a hand over a button the player can press, the arrow
// over the level, read from the X server (XFixes) while real X motion moves the pointer.
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Testing::WindowGame;

}  // namespace

TEST(CursorRealInputE2E, TheHandShowsOverAUsableButtonAndTheArrowOverTheLevel) {
    if (std::string why; !Testing::CanRun(why)) GTEST_SKIP() << why;
#ifndef TIMBERCREW_CURSOR_TOOL
    GTEST_SKIP() << "built without XFixes (scripts/install-deps installs libxfixes-dev)";
#else
    Testing::TempDir tmp;
    WindowGame game;
    auto problem = WindowGame::StartGame(game, tmp / "data", "1280x720", tmp / "shot.png");
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["subLevel"].is_object(); }, 30));

    auto cursorAt = [&](int x, int y) {
        EXPECT_TRUE(game.XDo("mousemove --window WINDOW " + std::to_string(x) + " " + std::to_string(y) +
                             " sleep 0.2 mousemove_relative 1 0 sleep 0.5"));
        game.State();  // a frame or more has run since the motion
        auto shape = game.OutputOf(TIMBERCREW_CURSOR_TOOL);
        EXPECT_TRUE(shape) << "the cursor could not be read";
        return shape.value_or("");
    };
    auto settings = game.CentreOf("Canvas/TopBar/SettingsButton");
    ASSERT_TRUE(settings);
    // Over the open ground below the vault panel, at the right of the screen's middle.
    const std::string level = cursorAt(1000, 330);
    const std::string button = cursorAt(settings->first, settings->second);
    const std::string levelAgain = cursorAt(1000, 330);
    EXPECT_NE(button, level) << "the pointer looks the same over the settings button as over the level: " << button;
    EXPECT_EQ(levelAgain, level) << "the hand stayed after the pointer left the button";
    // Named cursors (a cursor theme) say what they are.
    const std::string name = button.substr(0, button.find(' '));
    if (name != "-") {
        EXPECT_NE(name.find("hand"), std::string::npos) << button;
    }
    game.Quit();
#endif
}
