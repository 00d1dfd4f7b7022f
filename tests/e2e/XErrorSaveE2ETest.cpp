#include "e2e/WindowGame.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Testing::WindowGame;

// The X server dies, or the window's connection is killed from outside: Xlib ends the game,
// and the game saves first instead of losing everything since the last autosave.
TEST(XErrorSaveE2E, AGameLosingItsXConnectionSavesBeforeItEnds) {
    std::string why;
    if (!Testing::CanRun(why)) GTEST_SKIP() << why;
    for (const char* how : {"kill the X server", "kill the window's client", "destroy the window"}) {
        SCOPED_TRACE(how);
        Testing::TempDir tmp;
        const auto data = tmp / "data";
        WindowGame game;
        auto problem = WindowGame::StartGame(game, data, "800x600", tmp / "shot.png");
        ASSERT_FALSE(problem) << *problem;
        auto played = game.Send("advance 5");
        ASSERT_TRUE(played && (*played)["ok"] == true);
        // Whatever was saved so far goes: only a save on the way out can bring these back.
        for (const char* file : {"timbercrew.save", "c1-s1.json"}) std::filesystem::remove(data / file);
        if (std::string(how) == "kill the X server")
            game.KillXServer();
        else if (std::string(how) == "kill the window's client")
            ASSERT_TRUE(game.XDo("windowkill WINDOW"));
        else
            ASSERT_TRUE(game.DestroyWindow());
        EXPECT_EQ(game.WaitExit(30), 1);
        const std::string stderrText = Testing::ReadFile(data.string() + ".stderr");
        EXPECT_NE(stderrText.find("saving the game before the end"), std::string::npos) << stderrText;
        EXPECT_TRUE(std::filesystem::exists(data / "c1-s1.json"));
        // The accepted terms are in the save, so the next start does not ask again.
        ASSERT_TRUE(std::filesystem::exists(data / "timbercrew.save")) << Testing::ReadFile(data.string() + ".stderr");
        EXPECT_NE(Testing::ReadFile(data / "timbercrew.save").find(R"("terms_privacy_accepted","Value":"True")"),
                  std::string::npos);
    }
}
