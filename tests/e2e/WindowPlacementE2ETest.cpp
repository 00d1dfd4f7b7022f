// Where the window reopens, under a window manager (openbox) that frames it: the saved place
// stays put over restarts, and a smaller screen gets the whole window on it.
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Testing::WindowGame;
using Testing::XServer;

struct Place {
    int X = 0, Y = 0, W = 0, H = 0;
};

std::optional<Place> Saved(const std::filesystem::path& data) {
    std::ifstream in(data / "preferences.prefs");
    Engine::Json prefs = Engine::Json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("Window.X")) return std::nullopt;
    return Place{prefs["Window.X"].get<int>(), prefs["Window.Y"].get<int>(), prefs["Window.Width"].get<int>(),
                 prefs["Window.Height"].get<int>()};
}

std::string Show(const Place& p) {
    return std::to_string(p.W) + "x" + std::to_string(p.H) + "+" + std::to_string(p.X) + "+" + std::to_string(p.Y);
}

// openbox on `display`, ended with the case.
class WindowManager {
public:
    bool Start(const std::string& display) {
        _pid = fork();
        if (_pid == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return _pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0;
    }
    ~WindowManager() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }

private:
    pid_t _pid = -1;
};

// One run of the game on `server`: started, a few frames, quit (which saves the place).
std::optional<std::string> PlayOnce(const XServer& server, const std::filesystem::path& data, const std::filesystem::path& dir,
                               const std::string& move = "") {
    WindowGame game;
    if (auto problem = WindowGame::StartGame(game, data, "1280x720", dir / "shot.png", &server)) return problem;
    if (!game.WaitFor([](const Engine::Json& s) { return s.is_object(); }, 30)) return "the game gave no state";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the window manager has placed it
    if (!move.empty() && !game.XDo(move)) return "xdotool could not move the window";
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    game.State();
    if (game.Quit() != 0) return "the game did not quit cleanly";
    return std::nullopt;
}

bool Have(const char* program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

TEST(WindowPlacementE2E, UnderOpenboxThePlaceHoldsOverRestartsAndASmallerScreenGetsTheWholeWindow) {
    if (std::string why; !Testing::CanRun(why)) GTEST_SKIP() << why;
    if (!Have("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/install-deps installs it)";
    Testing::TempDir tmp;
    const auto data = tmp / "data";
    {
        XServer server;
        ASSERT_TRUE(server.Start());
        WindowManager wm;
        ASSERT_TRUE(wm.Start(server.Display())) << "openbox did not start";
        // The player moves the window once; then three restarts leave it where it was.
        auto problem = PlayOnce(server, data, tmp.Path(), "windowmove WINDOW 500 300");
        ASSERT_FALSE(problem) << *problem;
        auto first = Saved(data);
        ASSERT_TRUE(first);
        EXPECT_GE(first->X, 450) << Show(*first);
        EXPECT_GE(first->Y, 250) << Show(*first);
        for (int restart = 1; restart <= 3; ++restart) {
            problem = PlayOnce(server, data, tmp.Path());
            ASSERT_FALSE(problem) << *problem;
            auto now = Saved(data);
            ASSERT_TRUE(now);
            EXPECT_EQ(now->X, first->X) << "restart " << restart << ": " << Show(*now) << ", first " << Show(*first);
            EXPECT_EQ(now->Y, first->Y) << "restart " << restart << ": " << Show(*now) << ", first " << Show(*first);
        }
    }
    // The screen shrinks to 1280x800: the window opens wholly on it.
    XServer smaller;
    ASSERT_TRUE(smaller.Start("1280x800x24"));
    WindowManager wm;
    ASSERT_TRUE(wm.Start(smaller.Display()));
    auto problem = PlayOnce(smaller, data, tmp.Path());
    ASSERT_FALSE(problem) << *problem;
    auto now = Saved(data);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->X >= 0 && now->Y >= 0 && now->X + now->W <= 1280 && now->Y + now->H <= 800) << Show(*now);
}
