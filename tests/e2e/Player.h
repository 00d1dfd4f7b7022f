#pragma once
// A new game played headless through the console's presses alone, as a player who only
// watches and presses would: for end-to-end cases that need what play brings (company
// levels, coins, a worker's experience) without cheats, and for set-ups.
#include "e2e/ConsoleSession.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Testing {

class Player {
public:
    // Prices and times are being retuned: the play waits for what it needs, up to this much game time.
    static constexpr double MostGameSeconds = 2 * 3600;
    static constexpr int StepSeconds = 10;

    // The game's data folder is `dir`/data.
    explicit Player(const std::filesystem::path& dir) : _game(dir / "data", 7, dir / "stderr.txt") {}

    // The answer of a command, failing the test on an error.
    Engine::Json Do(const std::string& command) {
        Engine::Json a = _game.Send(command);
        EXPECT_TRUE(a.value("ok", false)) << command << ": " << a.dump();
        return a;
    }
    Engine::Json State() { return Do("state")["state"]; }
    Engine::Json Ui() { return Do("ui"); }

    // Moves on after each sub-level, levels the company up through the top bar's panel, taps
    // jobs waiting for a tap and says "Not now" to the review, until `done(state)` holds with no
    // window open: that state, or nothing once the game time passes MostGameSeconds.
    std::optional<Engine::Json> PlayUntil(const std::function<bool(const Engine::Json&)>& done) {
        while (true) {
            Engine::Json s = State();
            if (!s.is_object()) return std::nullopt;
            if (s["windows"].empty() && done(s)) return s;
            _last = s;
            if (s["gameTime"].get<double>() > MostGameSeconds) return std::nullopt;
            Step(s);
        }
    }
    // What the play had reached when it gave up, for the failure message.
    std::string Figures() const { return Figures(_last); }
    static std::string Figures(const Engine::Json& s) {
        if (!s.is_object()) return "no state";
        return "after " + std::to_string(int(s["gameTime"].get<double>())) + " s of game time: company " +
               s["company"].dump() + ", coins " + s["coins"].dump() + ", sub-level " +
               (s["subLevel"].is_object() ? s["subLevel"].value("id", "") : "none") + ", windows " + s["windows"].dump();
    }
    int Finish() { return _game.Finish(); }

    static bool HasWindow(const Engine::Json& s, const std::string& kind) {
        for (auto& w : s["windows"])
            if (w.value("kind", "") == kind) return true;
        return false;
    }
    static const Engine::Json* Widget(const Engine::Json& ui, const std::string& path) {
        for (auto& w : ui["widgets"])
            if (w["path"] == path) return &w;
        return nullptr;
    }
    static bool Shown(const Engine::Json& ui, const std::string& path) {
        const Engine::Json* w = Widget(ui, path);
        return w && (*w)["shown"].get<bool>();
    }
    static bool Usable(const Engine::Json& ui, const std::string& path) {
        const Engine::Json* w = Widget(ui, path);
        return w && (*w)["shown"].get<bool>() && (*w)["interactable"].get<bool>();
    }

    // The path of the shown list cell under `list` whose name reads `name`, or empty.
    static std::string CellNamed(const Engine::Json& ui, const std::string& list, const std::string& name) {
        const std::string tail = "/NameText";
        for (auto& w : ui["widgets"]) {
            const std::string path = w.value("path", "");
            if (w.value("shown", false) && w.value("text", "") == name && path.rfind(list, 0) == 0 &&
                path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return path.substr(0, path.size() - tail.size());
        }
        return "";
    }
    std::string CellNamed(const std::string& list, const std::string& name) { return CellNamed(Ui(), list, name); }

private:
    void Step(const Engine::Json& s) {
        const std::string levelUp = "Canvas/CompanyLevelUpWindow/Frame/";
        if (HasWindow(s, "LevelCompletedWindow")) {
            Do("click Canvas/LevelCompletedWindow/NextButton");
        } else if (HasWindow(s, "ReviewWindow")) {
            Do("click Canvas/ReviewWindow/CloseButton");
        } else if (HasWindow(s, "CompanyLevelUpWindow")) {
            Engine::Json ui = Ui();
            for (const char* b : {"ContinueButtonCenter", "ContinueButton"})
                if (Usable(ui, levelUp + b)) {
                    Do("click " + levelUp + b);
                    break;
                }
        } else if (s["windows"].empty() && s["companyPanel"].value("canLevelUp", false)) {
            Do("click Canvas/TopBar/CompanyPanel/LevelUpButton");
        } else {
            if (s["subLevel"].is_object() && !s["subLevel"]["jobsWaiting"].empty()) {
                Engine::Json ui = Ui();
                for (auto& w : ui["widgets"]) {
                    const std::string path = w["path"];
                    if (path.find("JobMarker") != std::string::npos && w["kind"] == "button" && w["shown"] &&
                        w["interactable"])
                        Do("click " + path);
                }
            }
            Do("advance " + std::to_string(StepSeconds));
        }
        Do("advance 0.5");
    }

    ConsoleSession _game;
    Engine::Json _last;
};

}  // namespace Testing
