#include "e2e/ConsoleRun.h"
#include "e2e/ConsoleSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Testing::ConsoleRun;
using Testing::ConsoleSession;

namespace {

constexpr const char* List = "Canvas/TabContent/LumberjackListWindow/Panel/";
constexpr const char* Detail = "Canvas/LumberjackDetailWindow/Panel/";
// Prices and times are being retuned: the play waits for what it needs, up to this much game time.
constexpr double MostGameSeconds = 2 * 3600;
constexpr int StepSeconds = 10;

std::string L(const std::string& rest) { return std::string(List) + rest; }
std::string D(const std::string& rest) { return std::string(Detail) + rest; }

const Engine::Json* WorkerNamed(const Engine::Json& workers, const std::string& name) {
    for (auto& w : workers)
        if (w["Name"] == name) return &w;
    return nullptr;
}

const Engine::Json* Widget(const Engine::Json& ui, const std::string& path) {
    for (auto& w : ui["widgets"])
        if (w["path"] == path) return &w;
    return nullptr;
}
bool Shown(const Engine::Json& ui, const std::string& path) {
    const Engine::Json* w = Widget(ui, path);
    return w && (*w)["shown"].get<bool>();
}
bool Usable(const Engine::Json& ui, const std::string& path) {
    const Engine::Json* w = Widget(ui, path);
    return w && (*w)["shown"].get<bool>() && (*w)["interactable"].get<bool>();
}

bool HasWindow(const Engine::Json& s, const std::string& kind) {
    for (auto& w : s["windows"])
        if (w.value("kind", "") == kind) return true;
    return false;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A player who only watches and presses: moves on after each sub-level, levels the company up
// through the top bar's panel, taps jobs waiting for a tap and says "Not now" to the review.
class Player {
public:
    Player(const std::filesystem::path& dir) : _game(dir / "data", 7, dir / "stderr.txt") {}

    // Every answer of a command, failing the test on an error.
    Engine::Json Do(const std::string& command) {
        Engine::Json a = _game.Send(command);
        EXPECT_TRUE(a.value("ok", false)) << command << ": " << a.dump();
        return a;
    }
    Engine::Json State() { return Do("state")["state"]; }
    Engine::Json Ui() { return Do("ui"); }
    // The path of the cell in the list under `list` whose name reads `name`, or empty.
    std::string CellOf(const std::string& list, const std::string& name) {
        Engine::Json ui = Ui();
        for (auto& w : ui["widgets"]) {
            const std::string path = w["path"];
            if (w["shown"] && path.rfind(list, 0) == 0 && path.size() > 9 &&
                path.compare(path.size() - 9, 9, "/NameText") == 0 && w["text"] == name)
                return path.substr(0, path.size() - 9);
        }
        return "";
    }

    // Plays until `done(state)` holds; the last state, or nothing after the game-time cap.
    std::optional<Engine::Json> PlayUntil(const std::function<bool(const Engine::Json&)>& done) {
        while (true) {
            Engine::Json s = State();
            if (!s.is_object()) return std::nullopt;
            if (s["windows"].empty() && done(s)) return s;
            if (s["gameTime"].get<double>() > MostGameSeconds) {
                _last = s;
                return std::nullopt;
            }
            Step(s);
        }
    }
    const Engine::Json& LastState() const { return _last; }
    int Finish() { return _game.Finish(); }

private:
    void Step(const Engine::Json& s) {
        if (HasWindow(s, "LevelCompletedWindow")) {
            Do("click Canvas/LevelCompletedWindow/NextButton");
        } else if (HasWindow(s, "ReviewWindow")) {
            Do("click Canvas/ReviewWindow/CloseButton");
        } else if (HasWindow(s, "CompanyLevelUpWindow")) {
            Engine::Json ui = Ui();
            for (const char* b : {"ContinueButtonCenter", "ContinueButton"})
                if (Usable(ui, std::string("Canvas/CompanyLevelUpWindow/Frame/") + b)) {
                    Do(std::string("click Canvas/CompanyLevelUpWindow/Frame/") + b);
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

std::string Figures(const Engine::Json& s) {
    if (!s.is_object()) return "no state";
    return "after " + std::to_string(int(s["gameTime"].get<double>())) + " s of game time: company " +
           s["company"].dump() + ", coins " + s["coins"].dump() + ", sub-level " + s["subLevel"].value("id", "") +
           ", windows " + s["windows"].dump();
}

}  // namespace

// A new game played through the windows alone: no cheats, only time passing and presses,
// up to company level 6 where every worker window step is open.
TEST(WorkerWindowsE2E, HireLevelSpendMoveAssignAndFireThroughTheWindowsAndKeepItAll) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    std::string hire;
    {
        Player p(tmp.Path());
        auto affordable = [](const Engine::Json& s) {
            for (auto& w : s["workers"]["hireable"])
                if (w["Price"].get<double>() <= s["coins"].get<double>()) return true;
            return false;
        };
        auto ready = p.PlayUntil([&](const Engine::Json& s) { return s["company"]["level"] >= 3 && affordable(s); });
        ASSERT_TRUE(ready) << "no hire was affordable at company level 3 " << Figures(p.LastState());
        for (auto& w : (*ready)["workers"]["hireable"])
            if (w["Price"].get<double>() <= (*ready)["coins"].get<double>()) {
                hire = w["Name"];
                break;
            }

        // The first opening at company level 3 or more with nobody hired shows the hire list.
        p.Do("click Canvas/TabBar/LumberjacksTab");
        p.Do("advance 1");
        Engine::Json ui = p.Ui();
        EXPECT_TRUE(Shown(ui, L("HireList/ReloadLumberjacksTimer")));
        EXPECT_FALSE(Shown(ui, L("ActiveList")));
        std::string cell = p.CellOf(L("HireList/"), hire);
        ASSERT_FALSE(cell.empty()) << hire << " is not in the hire list";
        p.Do("click " + cell + "/BuyButton");
        p.Do("advance 1");
        p.Do("click " + D("HireButton"));
        p.Do("advance 1");
        Engine::Json hired = p.State();
        ASSERT_NE(WorkerNamed(hired["workers"]["active"], hire), nullptr);
        EXPECT_TRUE(hired["windows"].empty()) << "the first hire closes every window";
        for (auto& t : hired["tabs"]) EXPECT_FALSE(t["selected"].get<bool>()) << "and every tab: " << t.dump();

        // On to company level 6 (job assignment), until Bob has the experience for a level-up
        // and the coins for it.
        auto bobReady = [](const Engine::Json& s) {
            const Engine::Json* bob = WorkerNamed(s["workers"]["active"], "Bob");
            return s["company"]["level"] >= 6 && bob && bob->contains("hud") && (*bob)["hud"]["levelUp"] == true;
        };
        bool levelUpUsable = false;
        while (!levelUpUsable) {
            auto at6 = p.PlayUntil(bobReady);
            ASSERT_TRUE(at6) << "company level 6 with Bob ready to level up was not reached "
                             << Figures(p.LastState());
            p.Do("click Canvas/TabBar/LumberjacksTab");
            p.Do("advance 1");
            p.Do("click " + L("ActiveTabButton"));
            p.Do("advance 1");
            cell = p.CellOf(L("ActiveList/"), "Bob");
            ASSERT_FALSE(cell.empty()) << "Bob is not in the team list";
            p.Do("click " + cell);
            p.Do("advance 1");
            levelUpUsable = Usable(p.Ui(), D("LevelUpButton"));
            std::printf("%s\n", ("Bob ready to level up " + Figures(*at6)).c_str());
            if (!levelUpUsable) {  // the coins are not there yet
                p.Do("click " + D("CloseButton"));
                p.Do("click " + L("CloseButton"));
                p.Do("advance 1");
            }
        }
        const int bobPoints = WorkerNamed(p.State()["workers"]["active"], "Bob")->value("UnassignedAttributePoints", 0);
        p.Do("click " + D("LevelUpButton"));
        p.Do("advance 1");
        Engine::Json levelled = p.State();
        const Engine::Json* bob = WorkerNamed(levelled["workers"]["active"], "Bob");
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ((*bob)["Level"], 2);
        EXPECT_EQ((*bob)["Experience"], 0);
        ASSERT_GT((*bob)["UnassignedAttributePoints"].get<int>(), bobPoints) << "a level-up gives attribute points";

        p.Do("click " + D("AttributesTab/ChopPowerRow/LevelUpButton"));
        p.Do("advance 1");
        p.Do("click " + D("JobsObject/ChopJobButton"));
        p.Do("advance 1");
        Engine::Json spent = p.State();
        bob = WorkerNamed(spent["workers"]["active"], "Bob");
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ((*bob)["ChopPowerLevel"], 1);
        EXPECT_LT((*bob)["UnassignedAttributePoints"].get<int>(),
                  WorkerNamed(levelled["workers"]["active"], "Bob")->value("UnassignedAttributePoints", 0));
        EXPECT_EQ((*bob)["AssignedJobs"].get<int>() & 1, 0) << "chopping switched off";
        EXPECT_NE((*bob)["AssignedJobs"].get<int>() & 4, 0) << "carrying left on";

        // To the reserve (the window closes) and back.
        p.Do("click " + D("DeactivateButton"));
        p.Do("advance 1");
        Engine::Json reserve = p.State();
        EXPECT_NE(WorkerNamed(reserve["workers"]["inactive"], "Bob"), nullptr);
        EXPECT_FALSE(HasWindow(reserve, "LumberjackDetailWindow"));
        p.Do("click " + L("InactiveTabButton"));
        p.Do("advance 1");
        cell = p.CellOf(L("InactiveList/"), "Bob");
        ASSERT_FALSE(cell.empty()) << "Bob is not in the reserve list";
        p.Do("click " + cell);
        p.Do("advance 1");
        p.Do("click " + D("ActivateButton"));
        p.Do("advance 1");
        EXPECT_NE(WorkerNamed(p.State()["workers"]["active"], "Bob"), nullptr);
        p.Do("click " + D("CloseButton"));
        p.Do("advance 1");

        // The hired worker is fired by holding the fire button more than two seconds.
        p.Do("click " + L("ActiveTabButton"));
        p.Do("advance 1");
        cell = p.CellOf(L("ActiveList/"), hire);
        ASSERT_FALSE(cell.empty()) << hire << " is not in the team list";
        p.Do("click " + cell);
        p.Do("advance 1");
        p.Do("click " + D("InfoTabButton"));
        p.Do("advance 1");
        ui = p.Ui();
        EXPECT_FALSE(Shown(ui, D("LevelUpButton"))) << "the info tab hides every action button";
        EXPECT_FALSE(Shown(ui, D("DeactivateButton")));
        p.Do("hold " + D("InfoTab/FireSection/FireButton") + " 1.5");
        EXPECT_NE(WorkerNamed(p.State()["workers"]["active"], hire), nullptr) << "1.5 s fires nobody";
        p.Do("hold " + D("InfoTab/FireSection/FireButton") + " 2.5");
        Engine::Json fired = p.State();
        EXPECT_EQ(WorkerNamed(fired["workers"]["active"], hire), nullptr) << "2.5 s fires";
        EXPECT_FALSE(HasWindow(fired, "LumberjackDetailWindow"));
        ASSERT_EQ(p.Finish(), 0);
    }

    auto again = ConsoleRun::Play(data, {"state"});
    ASSERT_EQ(again.ExitCode, 0) << again.Stderr;
    const Engine::Json& restarted = *again.LastState();
    EXPECT_GE(restarted["company"]["level"], 6);
    const Engine::Json* bob = WorkerNamed(restarted["workers"]["active"], "Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ((*bob)["Level"], 2);
    EXPECT_EQ((*bob)["ChopPowerLevel"], 1);
    EXPECT_EQ((*bob)["AssignedJobs"].get<int>() & 1, 0);
    EXPECT_EQ(WorkerNamed(restarted["workers"]["active"], hire), nullptr);
    EXPECT_EQ(WorkerNamed(restarted["workers"]["inactive"], hire), nullptr);

    std::ifstream in(data / "analytics.jsonl");
    std::string analytics((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(Count(analytics, "\"event\":\"LumberjackHired\""), 1) << analytics;
    EXPECT_GE(Count(analytics, "\"event\":\"LumberjackLevelUp\""), 1) << analytics;
    EXPECT_GE(Count(analytics, "\"attribute\":\"ChopPowerAttribute\""), 1) << analytics;
}
