// The keyboard's short ways and the interface scale, pressed with real X events in the window.
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <string>

namespace {

using Testing::WindowGame;

// A state without a windows list reads as no window open instead of throwing, so the check can be
// polled from WaitFor.
bool HasWindow(const Engine::Json& state, const std::string& kind) {
    for (auto& w : state.value("windows", Engine::Json::array()))
        if (w.value("kind", "") == kind) return true;
    return false;
}

// Gives an empty string when no tab is selected, which matches neither id the tests wait for, so
// their waits simply go on.
std::string SelectedTab(const Engine::Json& state) {
    for (auto& t : state.value("tabs", Engine::Json::array()))
        if (t.value("selected", false)) return t.value("id", "");
    return "";
}

class KeysAndScaleE2E : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the cases below need no
    // check of their own.
    void SetUp() override {
        std::string why;
        if (!Testing::CanRun(why)) GTEST_SKIP() << why;
    }
    // The key goes to whichever window has the focus, so the focus is set first; the closing pause
    // leaves the game time to act before a test looks at the result.
    bool Key(const std::string& key) { return game.XDo("windowfocus --sync WINDOW sleep 0.2 key " + key + " sleep 0.3"); }
    // Asks for a fresh `ui` answer on each call; a widget that is not listed, or a failed answer,
    // counts as hidden.
    bool Shown(const std::string& path) {
        auto a = game.Send("ui");
        if (a && a->contains("widgets"))
            for (auto& w : (*a)["widgets"])
                if (w.value("path", "") == path) return w.value("shown", false);
        return false;
    }

    // Declared first because data and shot are built from it, and because members are destroyed in
    // reverse: the game goes before its folder.
    Testing::TempDir tmp;
    std::filesystem::path data = tmp / "data";
    std::filesystem::path shot = tmp / "shot.png";
    WindowGame game;
};

}  // namespace

// Space answers the level-completed window as its "Continue" does.
TEST_F(KeysAndScaleE2E, SpacePressesContinueOfTheLevelCompletedWindow) {
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(game.Send("advance 250"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "LevelCompletedWindow"); }));
    // Read while the window is still open, so the gain checked below can only come after the key
    // press.
    const double coins = game.State().value("coins", 0.0);
    ASSERT_TRUE(Key("space"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return !HasWindow(s, "LevelCompletedWindow"); }))
        << "Space did not press Continue";
    EXPECT_GT(game.State().value("coins", 0.0), coins) << "no reward was paid";
    ASSERT_EQ(game.Quit(), 0);
}

// 1 opens the crew tab and Tab walks its tabs round; 2 goes over to the upgrades.
TEST_F(KeysAndScaleE2E, DigitsShowTheTabsAndTabCyclesTheWorkerWindow) {
    // The save must be in place before the game starts, and an ofstream does not create missing
    // folders.
    std::filesystem::create_directories(data);
    {
        std::ofstream save(data / "timbercrew.save");
        // Value is itself JSON stored as a string, hence the inner escaped quotes, which the raw
        // literal keeps as written.
        save << R"({"Items":[{"Key":"Company","Value":"{\"Level\":6,\"Xp\":0}"}]})";
    }
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(Key("1"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SelectedTab(s) == "lumberjacks"; }))
        << "1 did not show the crew tab: " << game.State()["tabs"].dump();
    const std::string panel = "Canvas/TabContent/LumberjackListWindow/Panel/";
    const char* lists[] = {"ActiveList", "InactiveList", "HireList"};
    // Which list shows first is not assumed: the search finds it and the steps count on from
    // there.
    int at = 0;
    while (at < 3 && !Shown(panel + lists[at])) ++at;
    ASSERT_LT(at, 3) << "no worker list shown";
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(Key("Tab"));
        // Starting at 0 the three presses expect 1, 2 and then 0 again, so the last one proves
        // that the cycle wraps.
        EXPECT_TRUE(Shown(panel + lists[(at + step) % 3])) << "Tab did not move on to " << lists[(at + step) % 3];
    }
    ASSERT_TRUE(Key("2"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SelectedTab(s) == "upgrades"; }));
    ASSERT_EQ(game.Quit(), 0);
}

namespace {

// A missing widget gives 0, which the caller has to rule out before comparing heights.
float HeightOf(WindowGame& game, const std::string& path) {
    auto a = game.Send("ui");
    if (a && a->contains("widgets"))
        for (auto& w : (*a)["widgets"])
            if (w.value("path", "") == path) return w["rect"].value("h", 0.0f);
    return 0;
}

}  // namespace

// The scale row pressed with real clicks steps through the scales; at 80 % the interface is
// drawn four fifths as large at once, and the choice is saved.
TEST_F(KeysAndScaleE2E, TheScaleRowMakesTheInterfaceSmallerAtOnce) {
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_EQ(game.State()["settings"].value("interfaceScale", 0), 100);  // 96 dpi under Xvfb
    const std::string bar = "Canvas/TopBar/SettingsButton";
    const float before = HeightOf(game, bar);
    // With a height of 0 the comparison at the end would hold for a widget that was never found.
    ASSERT_GT(before, 0);
    ASSERT_TRUE(game.Click(bar));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "SettingsWindow"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the window's opening tween
    const std::string row = "Canvas/SettingsWindow/Frame/InterfaceScaleButton";
    // From 100 the clicks go up to 150 and then wrap to 80. Waiting for each value keeps a click
    // from landing before the previous one has taken effect.
    for (int expected : {110, 125, 150, 80}) {
        ASSERT_TRUE(game.Click(row));
        ASSERT_TRUE(game.WaitFor([expected](const Engine::Json& s) { return s["settings"].value("interfaceScale", 0) == expected; }))
            << "the click did not choose " << expected << " %";
    }
    // A button 50 high must come out at 40, give or take one for rounding.
    EXPECT_NEAR(HeightOf(game, bar), before * 0.8f, 1.0f);
    // The save is read only after the game has ended, so nothing is still writing it.
    ASSERT_EQ(game.Quit(), 0);
    std::ifstream save(data / "timbercrew.save");
    std::string text((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    // Matches the exact text, so the value must be the string "80" in compact JSON with Key ahead
    // of Value.
    EXPECT_NE(text.find(R"({"Key":"interface_scale","Value":"80"})"), std::string::npos);
}
