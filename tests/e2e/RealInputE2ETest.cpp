// The window as a player uses it: the real game in a window on a private X server, pressed
// with real X pointer and key events (XTest, through xdotool), checked through the console
// (which the window reads between frames), the save and a screenshot.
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

using Clock = std::chrono::steady_clock;
constexpr const char* NextButton = "Canvas/LevelCompletedWindow/NextButton";
constexpr const char* TermsAcceptButton = "Canvas/TermsOfUseWindow/Frame/AcceptButton";
constexpr const char* WindowTitle = "Timbercrew";
// The first sub-level ends within this much game time with the seed below.
constexpr int FirstSubLevelSeconds = 250;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A child process with its standard input and output on pipes.
struct Child {
    pid_t Pid = -1;
    int In = -1, Out = -1;

    static Child Spawn(const std::string& command) {
        int toChild[2], fromChild[2];
        Child c;
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return c;
        c.Pid = fork();
        if (c.Pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        c.In = toChild[1];
        c.Out = fromChild[0];
        return c;
    }

    // A line of its output, or nothing within the time.
    std::optional<std::string> ReadLine(double seconds) {
        auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (true) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            if (left <= 0) return std::nullopt;
            pollfd p{Out, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) continue;
            char buf[4096];
            ssize_t n = read(Out, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            _buffer.append(buf, size_t(n));
        }
    }

    // Waits for the exit; false when it had to be killed.
    bool Wait(double seconds, int& status) {
        auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            if (waitpid(Pid, &status, WNOHANG) == Pid) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(-Pid, SIGKILL);
        waitpid(Pid, &status, 0);
        return false;
    }

private:
    std::string _buffer;
};

// A private X server; its display number comes back through -displayfd.
class XServer {
public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            setpgid(0, 0);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char ch;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (number.empty()) return false;
        _display = ":" + number;
        return true;
    }
    ~XServer() {
        if (_pid > 0) {
            kill(-_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// The game in its window, driven by console lines on its standard input.
class WindowGame {
public:
    ~WindowGame() {
        if (_child.Pid > 0) {
            int status = 0;
            close(_child.In);
            _child.Wait(5, status);
        }
    }

    // Every case starts the game here, so steps every start needs live in one place.
    static std::optional<std::string> StartGame(WindowGame& game, const std::filesystem::path& dataDir,
                                                const std::string& size, const std::filesystem::path& screenshot) {
        if (!game._x.Start()) return "Xvfb did not start";
        std::string cmd = "DISPLAY=" + game._x.Display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " +
                          "ASAN_OPTIONS=detect_leaks=0 " + Quote(TIMBERCREW_BINARY) + " --data-dir " +
                          Quote(dataDir.string()) + " --seed 7 --dev --window " + size + " --script - --screenshot " +
                          Quote(screenshot.string()) + " 2>" + Quote(dataDir.string() + ".stderr");
        game._child = Child::Spawn(cmd);
        if (game._child.Pid <= 0) return "the game did not start";
        // The window stands once the console answers; then X knows the window too.
        if (!game.Send("advance 0")) return "the game gave no answer";
        if (!game.FindWindow()) return "no game window on the X server";
        return AcceptTerms(game);
    }

    // A first start asks for the terms of use, and the game stands still until a player
    // presses Accept: pressed here as a player does.
    static std::optional<std::string> AcceptTerms(WindowGame& game) {
        if (!game.Send("advance 0.2")) return "the game gave no answer";
        const auto accepted = [](const Engine::Json& s) { return s["settings"].value("termsAccepted", false) == true; };
        if (accepted(game.State())) return std::nullopt;
        auto centre = game.CentreOf(TermsAcceptButton);
        if (!centre) return "no terms-of-use Accept button";
        std::string at = std::to_string(centre->first) + " " + std::to_string(centre->second);
        if (!game.XDo("mousemove --window WINDOW " + at + " sleep 0.3 click 1")) return "xdotool failed";
        if (!game.WaitFor(accepted)) return "the click did not accept the terms";
        return std::nullopt;
    }

    // One console line and its answer.
    std::optional<Engine::Json> Send(const std::string& line, double seconds = 60) {
        std::string text = line + "\n";
        if (write(_child.In, text.data(), text.size()) != ssize_t(text.size())) return std::nullopt;
        while (auto answer = _child.ReadLine(seconds)) {
            if (answer->empty() || (*answer)[0] != '{') continue;  // "Screenshot written..."
            return Engine::Json::parse(*answer, nullptr, false);
        }
        return std::nullopt;
    }
    Engine::Json State() {
        auto a = Send("state");
        return a && a->contains("state") ? (*a)["state"] : Engine::Json();
    }
    // The rectangle's centre of a shown widget, in window pixels.
    std::optional<std::pair<int, int>> CentreOf(const std::string& path) {
        auto a = Send("ui");
        if (!a || !a->contains("widgets")) return std::nullopt;
        for (auto& w : (*a)["widgets"])
            if (w.value("path", "") == path && w.value("shown", false)) {
                auto& r = w["rect"];
                return std::make_pair(int(std::lround(r["x"].get<double>() + r["w"].get<double>() / 2)),
                                      int(std::lround(r["y"].get<double>() + r["h"].get<double>() / 2)));
            }
        return std::nullopt;
    }
    // Real X events through XTest: `xdotool ARGS`, with WINDOW standing for the game's window.
    bool XDo(std::string args) {
        for (size_t at; (at = args.find("WINDOW")) != std::string::npos;) args.replace(at, 6, _window);
        return std::system(("DISPLAY=" + _x.Display() + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Until `done(state)` holds or the time is up; frames run meanwhile.
    template <typename F>
    bool WaitFor(F done, double seconds = 20) {
        auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            if (done(State())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Quits (the game saves and writes its screenshot); the exit status.
    int Quit() {
        Send("quit", 5);
        close(_child.In);
        int status = 0;
        _child.Wait(30, status);
        _child.Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool FindWindow() {
        std::string cmd = "DISPLAY=" + _x.Display() + " xdotool search --sync --limit 1 --name '^" + WindowTitle + "$'";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return false;
        char buf[64] = {};
        bool ok = fgets(buf, sizeof buf, p) != nullptr;
        pclose(p);
        _window = std::string(buf);
        while (!_window.empty() && (_window.back() == '\n' || _window.back() == '\r')) _window.pop_back();
        return ok && !_window.empty();
    }

    XServer _x;
    Child _child;
    std::string _window;
};

bool CanRun(std::string& why) {
    if (!Have("Xvfb")) why = "Xvfb is not installed (scripts/install-deps installs it)";
    else if (!Have("xdotool")) why = "xdotool is not installed (scripts/install-deps installs it)";
    return why.empty();
}

bool HasWindow(const Engine::Json& state, const std::string& kind) {
    if (!state.contains("windows")) return false;
    for (auto& w : state["windows"])
        if (w.value("kind", "") == kind) return true;
    return false;
}

std::string SubLevelOf(const Engine::Json& state) {
    return state.contains("subLevel") && state["subLevel"].is_object() ? state["subLevel"].value("id", "") : "";
}

double SavedCoins(const std::filesystem::path& save) {
    std::ifstream in(save);
    Engine::Json file = Engine::Json::parse(in, nullptr, false);
    if (!file.contains("Items")) return -1;
    for (auto& item : file["Items"])
        if (item.value("Key", "") == "coins")
            return Engine::Json::parse(item.value("Value", ""), nullptr, false).value("Amount", -1.0);
    return -1;
}

// The share of pixels in the rectangle that have the buttons' blue.
double ButtonBlueShare(const std::filesystem::path& png, int cx, int cy, int half) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!px) return -1;
    int blue = 0, all = 0;
    for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x) {
            const unsigned char* c = px + (size_t(y) * size_t(w) + size_t(x)) * 3;
            ++all;
            if (c[2] > 150 && c[2] > c[0] + 60 && c[1] > 80) ++blue;
        }
    stbi_image_free(px);
    return all ? double(blue) / all : -1;
}

class RealInputE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!CanRun(why)) GTEST_SKIP() << why;
    }
    // Starts the game and plays the first sub-level to its level-completed window.
    void StartAtLevelCompleted(const std::string& size = "1280x720") {
        auto problem = WindowGame::StartGame(game, data, size, shot);
        ASSERT_FALSE(problem) << *problem;
        auto advanced = game.Send("advance " + std::to_string(FirstSubLevelSeconds));
        ASSERT_TRUE(advanced && (*advanced)["ok"] == true);
        ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "LevelCompletedWindow"); }))
            << "the first sub-level did not complete";
    }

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
    auto centre = game.CentreOf(NextButton);
    ASSERT_TRUE(centre) << "no \"Continue\" button in the interface";

    std::string at = std::to_string(centre->first) + " " + std::to_string(centre->second);
    ASSERT_TRUE(game.XDo("mousemove --window WINDOW " + at + " sleep 0.3 click 1"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return SubLevelOf(s) == "c1-s2"; }))
        << "the click did not move on to the next sub-level";
    Engine::Json after = game.State();
    EXPECT_FALSE(HasWindow(after, "LevelCompletedWindow"));
    EXPECT_GT(after.value("coins", 0.0), coins) << "no reward was paid";
    const double paid = after.value("coins", 0.0);

    ASSERT_EQ(game.Quit(), 0);
    EXPECT_DOUBLE_EQ(SavedCoins(data / "timbercrew.save"), paid);
    // The picture shows the next sub-level: no "Continue" button where it was.
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_LT(ButtonBlueShare(shot, centre->first, centre->second, 20), 0.2);
}

TEST_F(RealInputE2E, EscLeavesTheLevelCompletedWindowOpen) {
    StartAtLevelCompleted("800x600");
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
    const int x0 = 700, y0 = 420, x1 = 560, y1 = 340;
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
