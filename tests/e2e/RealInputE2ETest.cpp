// The window as a player uses it: the real game in a window on a private X server, pressed
// with real X pointer and key events (XTest, through xdotool), checked through the console
// (which the window reads between frames), the save and a screenshot.
#include "e2e/FinishedMapSave.h"
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Testing::WindowGame;
constexpr const char* NextButton = "Canvas/LevelCompletedWindow/NextButton";
// The first sub-level ends within this much game time with the seed below.
constexpr int FirstSubLevelSeconds = 250;

// The const operator[] of the JSON library must not be used with a missing key, so the key is
// tested first. A state without the list counts as having no window open.
bool HasWindow(const Engine::Json& state, const std::string& kind) {
    if (!state.contains("windows")) return false;
    for (auto& w : state["windows"])
        if (w.value("kind", "") == kind) return true;
    return false;
}

// Gives an empty string when there is no sub-level, also when the key is there but holds null, so
// callers can compare the id without testing first.
std::string SubLevelOf(const Engine::Json& state) {
    return state.contains("subLevel") && state["subLevel"].is_object() ? state["subLevel"].value("id", "") : "";
}

// The share of pixels in the rectangle that have the buttons' blue.
double ButtonBlueShare(const std::filesystem::path& png, int cx, int cy, int half) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, which is why a pixel
    // below is 3 bytes wide.
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!px) return -1;
    int blue = 0, all = 0;
    // The square is cut off at the edges of the picture. Away from them, a `half` of 20 covers 40
    // by 40, or 1600 pixels.
    for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x) {
            const unsigned char* c = px + (size_t(y) * size_t(w) + size_t(x)) * 3;
            ++all;
            // Blue must be bright and stand well above red: (60, 140, 220) counts, while white
            // does not, since 255 is not more than 255 + 60.
            if (c[2] > 150 && c[2] > c[0] + 60 && c[1] > 80) ++blue;
        }
    stbi_image_free(px);
    return all ? double(blue) / all : -1;
}

class RealInputE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp also keeps the test body from running, so the cases need no check of
        // their own.
        if (!Testing::CanRun(why)) GTEST_SKIP() << why;
    }
    // Starts the game and plays the first sub-level to its level-completed window.
    void StartAtLevelCompleted(const std::string& size = "1280x720") {
        auto problem = WindowGame::StartGame(game, data, size, shot);
        ASSERT_FALSE(problem) << *problem;
        // The game time is passed in one command; the wait after it gives the window time to
        // appear in the state.
        auto advanced = game.Send("advance " + std::to_string(FirstSubLevelSeconds));
        ASSERT_TRUE(advanced && (*advanced)["ok"] == true);
        ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "LevelCompletedWindow"); }))
            << "the first sub-level did not complete";
    }

    // Members are built in this order and destroyed in reverse: the two paths need `tmp` first,
    // and the game is gone before its folder is.
    Testing::TempDir tmp;
    std::filesystem::path data = tmp / "data";
    std::filesystem::path shot = tmp / "shot.png";
    WindowGame game;
};

}  // namespace

TEST_F(RealInputE2E, ClickingContinuePaysTheRewardAndOpensTheNextSubLevel) {
    StartAtLevelCompleted();
    Engine::Json before = game.State();
    ASSERT_EQ(SubLevelOf(before), "c1-s1");
    const double coins = before.value("coins", 0.0);
    // Taken while the button is still there, because the same place is looked at again in the
    // picture after the window has closed.
    auto centre = game.CentreOf(NextButton);
    ASSERT_TRUE(centre) << "no \"Continue\" button in the interface";

    std::string at = std::to_string(centre->first) + " " + std::to_string(centre->second);
    // With --window the coordinates count from the window's corner, not the screen's. The pause
    // lets the game see the pointer arrive before the click.
    ASSERT_TRUE(game.XDo("mousemove --window WINDOW " + at + " sleep 0.3 click 1"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SubLevelOf(s) == "c1-s2"; }))
        << "the click did not move on to the next sub-level";
    Engine::Json after = game.State();
    EXPECT_FALSE(HasWindow(after, "LevelCompletedWindow"));
    EXPECT_GT(after.value("coins", 0.0), coins) << "no reward was paid";
    const double paid = after.value("coins", 0.0);

    // The game has to end before its save and picture are checked.
    ASSERT_EQ(game.Quit(), 0);
    EXPECT_DOUBLE_EQ(Testing::SavedCoins(data / "timbercrew.save"), paid);
    // The picture shows the next sub-level: no "Continue" button where it was.
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_LT(ButtonBlueShare(shot, centre->first, centre->second, 20), 0.2);
}

TEST_F(RealInputE2E, EscLeavesTheLevelCompletedWindowOpen) {
    StartAtLevelCompleted("800x600");
    // Key events go to the focused window, so focus comes first and --sync waits for it. The case
    // expects nothing to change, so there is no state to wait for and a fixed pause follows the
    // key.
    ASSERT_TRUE(game.XDo("windowfocus --sync WINDOW sleep 0.2 key Escape sleep 0.5"));
    Engine::Json state = game.State();
    EXPECT_TRUE(HasWindow(state, "LevelCompletedWindow")) << "Esc closed a window that must be answered";
    EXPECT_EQ(SubLevelOf(state), "c1-s1");
    // The picture still shows its "Continue" button.
    auto centre = game.CentreOf(NextButton);
    ASSERT_TRUE(centre);
    ASSERT_EQ(game.Quit(), 0);
    EXPECT_GT(ButtonBlueShare(shot, centre->first, centre->second, 15), 0.5);
}

TEST_F(RealInputE2E, ADragKeepsTheGroundPointUnderThePointer) {
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SubLevelOf(s) == "c1-s1"; }));
    // Towards the bottom: the start view stands at the far edge of the camera's bounds.
    const int x0 = 700, y0 = 340, x1 = 560, y1 = 420;
    auto ground = game.Send("ground " + std::to_string(x0) + " " + std::to_string(y0));
    ASSERT_TRUE(ground && (*ground)["ok"] == true) << (ground ? ground->dump() : "no answer");

    std::string drag = "mousemove --window WINDOW " + std::to_string(x0) + " " + std::to_string(y0) +
                       " sleep 0.2 mousedown 1 sleep 0.1";
    for (int i = 1; i <= 8; ++i)
        drag += " mousemove --window WINDOW " + std::to_string(x0 + (x1 - x0) * i / 8) + " " +
                std::to_string(y0 + (y1 - y0) * i / 8) + " sleep 0.05";
    drag += " sleep 0.2 mouseup 1 sleep 0.2";
    ASSERT_TRUE(game.XDo(drag));

    auto seen = game.Send("project " + std::to_string((*ground)["x"].get<double>()) + " 0 " +
                          std::to_string((*ground)["z"].get<double>()));
    ASSERT_TRUE(seen && (*seen)["ok"] == true);
    const double dx = (*seen)["x"].get<double>() - x1, dy = (*seen)["y"].get<double>() - y1;
    EXPECT_LT(std::hypot(dx, dy), 4.0) << "the ground point is at " << (*seen)["x"] << ", " << (*seen)["y"]
                                       << " instead of under the pointer at " << x1 << ", " << y1;
    EXPECT_EQ(game.Quit(), 0);
}

// "Continue by itself" turned on with a real click in the settings window: the next
// level-completed window moves on after ten seconds with nobody at the keyboard, and the
// switch is in the save.
TEST_F(RealInputE2E, ContinueByItselfTurnedOnInTheSettingsMovesOnAfterTenSeconds) {
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_EQ(game.State()["settings"].value("continueByItself", true), false) << "the switch starts off";
    ASSERT_TRUE(game.Click("Canvas/TopBar/SettingsButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "SettingsWindow"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the window's opening tween
    ASSERT_TRUE(game.Click("Canvas/SettingsWindow/Frame/ContinueByItselfButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["settings"].value("continueByItself", false); }))
        << "the click did not turn the switch on";
    ASSERT_TRUE(game.Click("Canvas/SettingsWindow/Frame/CloseButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return !HasWindow(s, "SettingsWindow"); }));

    // In steps of two seconds: an advance plays its frames' real time too, so one long advance
    // would also play the window's ten seconds.
    bool completed = false;
    for (int t = 0; t < FirstSubLevelSeconds && !completed; t += 2) {
        auto advanced = game.Send("advance 2");
        ASSERT_TRUE(advanced && (*advanced)["ok"] == true);
        completed = HasWindow(game.State(), "LevelCompletedWindow");
    }
    ASSERT_TRUE(completed) << "the first sub-level did not complete";
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SubLevelOf(s) == "c1-s2"; }, 40))
        << "nothing pressed Continue";
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    EXPECT_GT(waited, 7.0) << "pressed before its ten seconds";
    ASSERT_EQ(game.Quit(), 0);
    std::ifstream save(data / "timbercrew.save");
    std::string text((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("continue_by_itself"), std::string::npos);
}

// The number notation row pressed with real clicks: the top bar's coins label changes at
// once, without the amount changing, and the choice is in the save.
TEST_F(RealInputE2E, TheNotationRowChangesTheCoinsLabelAtOnce) {
    std::filesystem::create_directories(data);
    {
        std::ofstream save(data / "timbercrew.save");
        save << R"({"Items":[{"Key":"coins","Value":"{\"Amount\":12345678.0}"}]})";
    }
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    const std::string coinsLabel = "Canvas/TopBar/CoinsView/AmountText";
    auto label = [&]() -> std::string {
        auto a = game.Send("ui");
        if (a && a->contains("widgets"))
            for (auto& w : (*a)["widgets"])
                if (w.value("path", "") == coinsLabel) return w.value("text", "");
        return "(no " + coinsLabel + ")";
    };
    ASSERT_EQ(label(), "12.35M");
    ASSERT_TRUE(game.Click("Canvas/TopBar/SettingsButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "SettingsWindow"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the window's opening tween
    const std::string row = "Canvas/SettingsWindow/Frame/NumberNotationButton";
    ASSERT_TRUE(game.Click(row));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["settings"].value("numberNotation", 0) == 1; }))
        << "the click did not choose the scientific notation";
    EXPECT_EQ(label(), "1.23e7");
    ASSERT_TRUE(game.Click(row));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["settings"].value("numberNotation", 0) == 2; }));
    EXPECT_EQ(label(), "12.35e6");
    ASSERT_TRUE(game.Click("Canvas/SettingsWindow/Frame/CloseButton"));
    ASSERT_EQ(game.Quit(), 0);
    std::ifstream save(data / "timbercrew.save");
    std::string text((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"({"Key":"number_notation","Value":"2"})"), std::string::npos);
}

// The all-levels-completed window's "New season" pressed with a real click: the map starts
// again at its first sub-level in the second season.
TEST_F(RealInputE2E, NewSeasonPressedInTheAllLevelsWindowStartsTheMapAgain) {
    const Testing::FinishedMap map = Testing::WriteFinishedMapSave(tmp / "probe", data);
    ASSERT_TRUE(map.Error.empty()) << map.Error;
    auto problem = WindowGame::StartGame(game, data, "1280x720", shot);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "AllLevelsCompletedWindow"); }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the window's opening tween
    ASSERT_TRUE(game.Click("Canvas/AllLevelsCompletedWindow/NewSeasonButton"));
    ASSERT_TRUE(game.WaitFor([&](const Engine::Json& s) {
        return s.contains("season") && s["season"].value("number", 0) == 2 && SubLevelOf(s) == map.FirstSubLevel;
    })) << "the click did not start the second season";
    EXPECT_FALSE(HasWindow(game.State(), "AllLevelsCompletedWindow"));
    ASSERT_EQ(game.Quit(), 0);
}
