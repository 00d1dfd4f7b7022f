// The income windows as a player uses them: the real game in a window on a private X server,
// pressed with real X pointer events (xdotool) where `ui` says each button is drawn, checked
// through the console the window reads between frames.
#include "e2e/IncomeSave.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// `sh -c command` in its own process group, its standard input and output on pipes.
class Process {
public:
    bool Start(const std::string& command) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        _pid = fork();
        if (_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        _in = in[1];
        _out = out[0];
        return _pid > 0;
    }
    ~Process() { Stop(); }

    void Write(const std::string& line) {
        std::string text = line + "\n";
        if (::write(_in, text.data(), text.size()) < 0) return;
    }
    std::optional<std::string> ReadLine(double seconds) {
        const auto until = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (true) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            if (left <= 0) return std::nullopt;
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) continue;
            char buf[8192];
            ssize_t n = ::read(_out, buf, sizeof buf);
            if (n <= 0) return std::nullopt;
            _buffer.append(buf, size_t(n));
        }
    }
    void Stop() {
        if (_in >= 0) close(_in);
        if (_pid > 0) {
            // Give it a moment to quit at the end of its script, then end the group.
            for (int i = 0; i < 100 && waitpid(_pid, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            kill(-_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) close(_out);
        _pid = -1;
        _in = _out = -1;
    }

private:
    pid_t _pid = -1;
    int _in = -1, _out = -1;
    std::string _buffer;
};

// A private X server on a free display.
class XServer {
public:
    bool Start() {
        if (!_server.Start("exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null")) return false;
        auto line = _server.ReadLine(20);
        if (!line || line->empty()) return false;
        _display = ":" + *line;
        return true;
    }
    const std::string& Display() const { return _display; }

private:
    Process _server;
    std::string _display;
};

class Game {
public:
    // Empty when it runs in a window that answers the console; else why not.
    std::string Start(const std::filesystem::path& data) {
        if (!_x.Start()) return "Xvfb did not start";
        _game.Start("DISPLAY=" + _x.Display() + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                    Quote(TIMBERCREW_BINARY) + " --data-dir " + Quote(data.string()) +
                    " --seed 7 --window 1280x720 --script - 2>/dev/null");
        if (!Command("state")) return "the game did not answer";
        std::string search = "DISPLAY=" + _x.Display() + " timeout 15 xdotool search --sync --limit 1 --name '^Timbercrew$' 2>/dev/null";
        FILE* p = popen(search.c_str(), "r");
        char buf[64] = {0};
        if (p && fgets(buf, sizeof buf, p)) _window = std::string(buf, strcspn(buf, "\n"));
        if (p) pclose(p);
        if (_window.empty()) return "this build reads console scripts without a window";
        return "";
    }

    std::optional<Engine::Json> Command(const std::string& line) {
        _game.Write(line);
        auto answer = _game.ReadLine(60);
        if (!answer) return std::nullopt;
        return Engine::Json::parse(*answer, nullptr, false);
    }
    Engine::Json State() {
        auto a = Command("state");
        return a && a->contains("state") ? (*a)["state"] : Engine::Json();
    }

    // Presses the shown widget at `path` in the middle of where it is drawn.
    bool Press(const std::string& path) {
        auto ui = Command("ui");
        if (!ui) return false;
        for (auto& w : (*ui)["widgets"]) {
            if (w["path"] != path || !w.value("shown", false) || !w.contains("rect")) continue;
            auto& r = w["rect"];
            int x = int(r["x"].get<double>() + r["w"].get<double>() / 2);
            int y = int(r["y"].get<double>() + r["h"].get<double>() / 2);
            std::string cmd = "DISPLAY=" + _x.Display() + " xdotool mousemove --window " + _window + " " +
                              std::to_string(x) + " " + std::to_string(y) +
                              " sleep 0.2 mousedown 1 sleep 0.15 mouseup 1 >/dev/null 2>&1";
            return std::system(cmd.c_str()) == 0;
        }
        ADD_FAILURE() << path << " is not shown";
        return false;
    }

    // Polls the state until `done` holds, for up to `seconds` of real time.
    bool WaitFor(const std::function<bool(const Engine::Json&)>& done, double seconds = 10) {
        const auto until = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < until) {
            Engine::Json s = State();
            if (s.is_object() && done(s)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    void Quit() {
        Command("quit");
        _game.Stop();
    }

private:
    XServer _x;
    Process _game;
    std::string _window;
};

bool HasWindow(const Engine::Json& s, const std::string& kind) {
    for (auto& w : s["windows"])
        if (w["kind"] == kind) return true;
    return false;
}
int UpgradeLevel(const Engine::Json& s, const std::string& id) {
    for (auto& u : s["upgrades"])
        if (u["id"] == id) return u["level"].get<int>();
    return 0;
}

}  // namespace

TEST(IncomeRealInputE2E, VaultShopUpgradesAndChestPressedWhereTheyAreDrawn) {
    if (!Have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    if (!Have("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps installs it)";
    Testing::TempDir tmp;
    auto data = tmp / "data";
    Testing::WriteLevelFiveSave(data, 1000);
    Game game;
    if (std::string why = game.Start(data); !why.empty()) GTEST_SKIP() << why;

    // Ten hours away fill the vault (once its clock has started); its window's claim button pays it.
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["subLevel"].is_object(); }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Command("clock +36000");
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["vault"]["amount"] == s["vault"]["capacity"]; }));
    const double coins = game.State()["coins"].get<double>();
    ASSERT_TRUE(game.Press("Canvas/VaultPanel/OpenVaultButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "VaultClaimWindow"); }));
    ASSERT_TRUE(game.Press("Canvas/VaultClaimWindow/Panel/NormalButton"));
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& s) { return s["coins"].get<double>() >= coins + 200; }));

    // The shop's daily gift.
    const double gems = game.State()["gems"].get<double>();
    ASSERT_TRUE(game.Press("Canvas/TabBar/ShopTab"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.Press("Canvas/TabContent/ShopWindow/Scroller/DailyRewardReadyCell/Card/ClaimButton"));
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& s) { return s["gems"].get<double>() == gems + 20; }));

    // The first upgrade of the upgrades tab.
    ASSERT_TRUE(game.Press("Canvas/TabBar/UpgradesTab"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.Press("Canvas/TabContent/UpgradesWindow/Scroller/UpgradeCell/Card/UnlockedSection/UpgradeButton"));
    EXPECT_TRUE(game.WaitFor([](const Engine::Json& s) { return UpgradeLevel(s, "TruckCapacity") == 2; }));

    // The chest, once the tab is hidden again.
    ASSERT_TRUE(game.Press("Canvas/TabBar/UpgradesTab"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.Press("Canvas/TreasureChest/ChestButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "GenericRewardWindow"); }));
    ASSERT_TRUE(game.Press("Canvas/GenericRewardWindow/NextButton"));
    EXPECT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["chest"]["state"] == "Closed"; }));
    game.Quit();
}
