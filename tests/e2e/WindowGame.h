#pragma once
// The game in its window on a private X server, pressed with real X pointer and key events
// (XTest, through xdotool), checked through the console the window reads between frames.
#include "engine/core/Json.h"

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
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

using Clock = std::chrono::steady_clock;
constexpr const char* TermsAcceptButton = "Canvas/TermsOfUseWindow/Frame/AcceptButton";
constexpr const char* WindowTitle = "Timbercrew";

inline bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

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
    bool Start(const std::string& screen = "1920x1080x24") {
        int fds[2];
        if (pipe(fds) != 0) return false;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            setpgid(0, 0);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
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
    // Kills the server at once, as a crash of it would.
    void Kill() {
        if (_pid <= 0) return;
        kill(-_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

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
    // On `server` when given (kept over restarts, with a window manager), else on an X server
    // of the game's own.
    static std::optional<std::string> StartGame(WindowGame& game, const std::filesystem::path& dataDir,
                                                const std::string& size, const std::filesystem::path& screenshot,
                                                const XServer* server = nullptr) {
        if (server)
            game._shared = server->Display();
        else if (!game._x.Start())
            return "Xvfb did not start";
        std::string cmd = "DISPLAY=" + game.Display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " +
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
    // A real left click in the middle of where the shown widget at `path` is drawn.
    bool Click(const std::string& path) {
        auto centre = CentreOf(path);
        if (!centre) return false;
        return XDo("mousemove --window WINDOW " + std::to_string(centre->first) + " " +
                   std::to_string(centre->second) + " sleep 0.3 click 1 sleep 0.2");
    }
    // The paths of the shown widgets that start with `prefix`, in the order `ui` lists them.
    std::vector<std::string> ShownUnder(const std::string& prefix) {
        std::vector<std::string> paths;
        auto a = Send("ui");
        if (!a || !a->contains("widgets")) return paths;
        for (auto& w : (*a)["widgets"]) {
            std::string path = w.value("path", "");
            if (w.value("shown", false) && path.rfind(prefix, 0) == 0) paths.push_back(path);
        }
        return paths;
    }
    // Real X events through XTest: `xdotool ARGS`, with WINDOW standing for the game's window.
    bool XDo(std::string args) {
        for (size_t at; (at = args.find("WINDOW")) != std::string::npos;) args.replace(at, 6, _window);
        return std::system(("DISPLAY=" + Display() + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
    }
    // The first line a command prints when run against the game's X server, or nothing.
    std::optional<std::string> OutputOf(std::string command) {
        for (size_t at; (at = command.find("WINDOW")) != std::string::npos;) command.replace(at, 6, _window);
        FILE* pipe = popen(("DISPLAY=" + Display() + " " + command + " 2>/dev/null").c_str(), "r");
        if (!pipe) return std::nullopt;
        char line[512] = {};
        bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        if (pclose(pipe) != 0 || !read) return std::nullopt;
        std::string out(line);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // Until `done(state)` holds or the time is up; frames run meanwhile.
    template <typename F>
    bool WaitFor(F done, double seconds = 20) {
        auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < until) {
            Engine::Json s = State();
            if (s.is_object() && done(s)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Another client destroys the game's window (Xlib through Python's ctypes: no tool does it).
    bool DestroyWindow() {
        const std::string script = "import ctypes; x = ctypes.CDLL('libX11.so.6'); x.XOpenDisplay.restype = "
                                   "ctypes.c_void_p; d = x.XOpenDisplay(b'" + _x.Display() + "'); x.XDestroyWindow("
                                   "ctypes.c_void_p(d), ctypes.c_ulong(" + _window + ")); x.XSync(ctypes.c_void_p(d), 0)";
        return std::system(("python3 -c \"" + script + "\"").c_str()) == 0;
    }
    // The X server dies under the running game.
    void KillXServer() { _x.Kill(); }
    // Waits for the game to end by itself; its exit status, or -1 when it had to be killed.
    int WaitExit(double seconds) {
        int status = 0;
        const bool ended = _child.Wait(seconds, status);
        _child.Pid = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        std::string cmd = "DISPLAY=" + Display() + " xdotool search --sync --limit 1 --name '^" + WindowTitle + "$'";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return false;
        char buf[64] = {};
        bool ok = fgets(buf, sizeof buf, p) != nullptr;
        pclose(p);
        _window = std::string(buf);
        while (!_window.empty() && (_window.back() == '\n' || _window.back() == '\r')) _window.pop_back();
        return ok && !_window.empty();
    }

    const std::string& Display() const { return _shared.empty() ? _x.Display() : _shared; }

    XServer _x;
    std::string _shared;
    Child _child;
    std::string _window;
};

inline bool CanRun(std::string& why) {
    if (!Have("Xvfb")) why = "Xvfb is not installed (scripts/install-deps installs it)";
    else if (!Have("xdotool")) why = "xdotool is not installed (scripts/install-deps installs it)";
    return why.empty();
}

// The record a save holds under `key`, or a discarded value when it has none.
inline Engine::Json SavedRecord(const std::filesystem::path& save, const std::string& key) {
    std::ifstream in(save);
    Engine::Json file = Engine::Json::parse(in, nullptr, false);
    if (file.is_object() && file.contains("Items"))
        for (auto& item : file["Items"])
            if (item.value("Key", "") == key) return Engine::Json::parse(item.value("Value", ""), nullptr, false);
    return Engine::Json::value_t::discarded;
}

// The coins a save holds, or -1 when it has none.
inline double SavedCoins(const std::filesystem::path& save) {
    Engine::Json coins = SavedRecord(save, "coins");
    return coins.is_object() ? coins.value("Amount", -1.0) : -1;
}

}  // namespace Testing
