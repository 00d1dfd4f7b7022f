// The keyboard's short ways pressed with real X key events in the window.
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Testing::WindowGame;

// A state without a windows list counts as having no window open.
bool HasWindow(const Engine::Json& state, const std::string& kind) {
    for (auto& w : state.value("windows", Engine::Json::array()))
        if (w.value("kind", "") == kind) return true;
    return false;
}

std::string SelectedTab(const Engine::Json& state) {
    for (auto& t : state.value("tabs", Engine::Json::array()))
        if (t.value("selected", false)) return t.value("id", "");
    return "";
}

class HotkeysE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!Testing::CanRun(why)) GTEST_SKIP() << why;
    }
    // X delivers key events to the focused window, so focus comes first; the pauses give the game
    // time to take the focus and then the key.
    bool Key(const std::string& key) { return game.XDo("windowfocus --sync WINDOW sleep 0.2 key " + key + " sleep 0.3"); }
    // The path must match in full. False can mean hidden, missing or no answer from the game.
    bool Shown(const std::string& path) {
        auto a = game.Send("ui");
        if (a && a->contains("widgets"))
            for (auto& w : (*a)["widgets"])
                if (w.value("path", "") == path) return w.value("shown", false);
        return false;
    }

    // Members are built in this order: tmp must stay above the paths made from it, and game,
    // declared last, is destroyed first.
    Testing::TempDir tmp;
    std::filesystem::path data = tmp / "data";
    std::filesystem::path shot = tmp / "shot.png";
    WindowGame game;
};

}  // namespace

// Space answers the level-completed window as its "Continue" does.
TEST_F(HotkeysE2E, SpacePressesContinueOfTheLevelCompletedWindow) {
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(game.Send("advance 250"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "LevelCompletedWindow"); }));
    // Read while the window is still open, so that the reward paid on Continue shows as a rise.
    const double coins = game.State().value("coins", 0.0);
    ASSERT_TRUE(Key("space"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return !HasWindow(s, "LevelCompletedWindow"); }))
        << "Space did not press Continue";
    EXPECT_GT(game.State().value("coins", 0.0), coins) << "no reward was paid";
    ASSERT_EQ(game.Quit(), 0);
}

// 1 opens the crew tab and Tab walks its tabs round; 2 goes over to the upgrades.
TEST_F(HotkeysE2E, DigitsShowTheTabsAndTabCyclesTheWorkerWindow) {
    std::filesystem::create_directories(data);
    {
        // The inner scope closes the stream, so the save is fully written before the game starts.
        std::ofstream save(data / "timbercrew.save");
        save << R"({"Items":[{"Key":"Company","Value":"{\"Level\":6,\"Xp\":0}"}]})";
    }
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(Key("1"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SelectedTab(s) == "lumberjacks"; }))
        << "1 did not show the crew tab: " << game.State()["tabs"].dump();
    const std::string panel = "Canvas/TabContent/LumberjackListWindow/Panel/";
    const char* lists[] = {"ActiveList", "InactiveList", "HireList"};
    // The list shown at first is not assumed but searched for; at ends as 3 when none is shown.
    int at = 0;
    while (at < 3 && !Shown(panel + lists[at])) ++at;
    ASSERT_LT(at, 3) << "no worker list shown";
    // Three presses make a full round: from at = 1 the lists expected are 2, 0 and 1, the last
    // being the starting one.
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(Key("Tab"));
        EXPECT_TRUE(Shown(panel + lists[(at + step) % 3])) << "Tab did not move on to " << lists[(at + step) % 3];
    }
    ASSERT_TRUE(Key("2"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SelectedTab(s) == "upgrades"; }));
    ASSERT_EQ(game.Quit(), 0);
}
