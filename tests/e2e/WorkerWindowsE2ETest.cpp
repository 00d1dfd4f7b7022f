/*
 * Plays one long game by pressing buttons in the worker list and detail windows, then starts the
 * game again on the same data folder to see what was kept. A press is usually followed by a second
 * of game time, and the outcome is read from the state or ui JSON. The steps form one chain: each
 * click needs the window and tab that the steps before it left open, so moving or dropping one
 * breaks those after it.
 */
#include "e2e/ConsoleRun.h"
#include "e2e/Player.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Testing::ConsoleRun;
using Testing::Player;

namespace {

// Both prefixes end in a slash because L and D append the rest as it stands: L("ActiveList") gives
// "Canvas/TabContent/LumberjackListWindow/Panel/ActiveList".
constexpr const char* List = "Canvas/TabContent/LumberjackListWindow/Panel/";
constexpr const char* Detail = "Canvas/LumberjackDetailWindow/Panel/";

std::string L(const std::string& rest) { return std::string(List) + rest; }
std::string D(const std::string& rest) { return std::string(Detail) + rest; }

// Gives the first match, or null when the name is absent, which the test also uses to prove that
// somebody is gone. The pointer leads into the array passed in, so that JSON must stay alive while
// the result is used.
const Engine::Json* WorkerNamed(const Engine::Json& workers, const std::string& name) {
    for (auto& w : workers)
        if (w["Name"] == name) return &w;
    return nullptr;
}

bool HasWindow(const Engine::Json& s, const std::string& kind) { return Player::HasWindow(s, kind); }
bool Shown(const Engine::Json& ui, const std::string& path) { return Player::Shown(ui, path); }
bool Usable(const Engine::Json& ui, const std::string& path) { return Player::Usable(ui, path); }

// Searching resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// A new game played through the windows alone: no cheats, only time passing and presses,
// up to company level 6 where every worker window step is open.
TEST(WorkerWindowsE2E, HireLevelSpendMoveAssignAndFireThroughTheWindowsAndKeepItAll) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // Declared outside the block because the checks after the restart still need the name.
    std::string hire;
    {
        // The inner block ends this player before the second run opens the same data.
        Player p(tmp.Path());
        auto affordable = [](const Engine::Json& s) {
            for (auto& w : s["workers"]["hireable"])
                if (w["Price"].get<double>() <= s["coins"].get<double>()) return true;
            return false;
        };
        auto ready = p.PlayUntil([&](const Engine::Json& s) { return s["company"]["level"] >= 3 && affordable(s); });
        ASSERT_TRUE(ready) << "no hire was affordable at company level 3 " << p.Figures();
        // Searches the very state the predicate accepted, so at least one worker passes the price
        // test and the name gets filled.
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
        // Cells are looked up by worker name, so the test does not depend on the order of the
        // list; an empty path means there is no such cell.
        std::string cell = p.CellNamed(L("HireList/"), hire);
        ASSERT_FALSE(cell.empty()) << hire << " is not in the hire list";
        // Hiring takes two presses: this one leads to the detail window, whose own button
        // completes the hire.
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
            // The order of the tests matters: Bob may be missing and his entry may lack "hud", so
            // both are ruled out before the flag is read.
            return s["company"]["level"] >= 6 && bob && bob->contains("hud") && (*bob)["hud"]["levelUp"] == true;
        };
        bool levelUpUsable = false;
        // The hud flag can be set while the coins are still short, so only the button itself tells
        // whether the level-up can be bought. A failed round closes both windows and plays on; a
        // successful one leaves the detail window open for the clicks below.
        while (!levelUpUsable) {
            auto at6 = p.PlayUntil(bobReady);
            ASSERT_TRUE(at6) << "company level 6 with Bob ready to level up was not reached "
                             << p.Figures();
            p.Do("click Canvas/TabBar/LumberjacksTab");
            p.Do("advance 1");
            p.Do("click " + L("ActiveTabButton"));
            p.Do("advance 1");
            cell = p.CellNamed(L("ActiveList/"), "Bob");
            ASSERT_FALSE(cell.empty()) << "Bob is not in the team list";
            p.Do("click " + cell);
            p.Do("advance 1");
            levelUpUsable = Usable(p.Ui(), D("LevelUpButton"));
            std::printf("%s\n", ("Bob ready to level up " + Player::Figures(*at6)).c_str());
            if (!levelUpUsable) {  // the coins are not there yet
                p.Do("click " + D("CloseButton"));
                p.Do("click " + L("CloseButton"));
                p.Do("advance 1");
            }
        }
        // Taken before the press as the baseline, since Bob may already hold unspent points.
        const int bobPoints = WorkerNamed(p.State()["workers"]["active"], "Bob")->value("UnassignedAttributePoints", 0);
        p.Do("click " + D("LevelUpButton"));
        p.Do("advance 1");
        Engine::Json levelled = p.State();
        const Engine::Json* bob = WorkerNamed(levelled["workers"]["active"], "Bob");
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ((*bob)["Level"], 2);
        EXPECT_EQ((*bob)["Experience"], 0);
        // Fatal on failure, because the next click needs a point to spend.
        ASSERT_GT((*bob)["UnassignedAttributePoints"].get<int>(), bobPoints) << "a level-up gives attribute points";

        p.Do("click " + D("AttributesTab/ChopPowerRow/LevelUpButton"));
        p.Do("advance 1");
        p.Do("click " + D("JobsObject/ChopJobButton"));
        p.Do("advance 1");
        Engine::Json spent = p.State();
        // The pointer moves on to the new snapshot; the levelled one is kept for comparing the
        // points below.
        bob = WorkerNamed(spent["workers"]["active"], "Bob");
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ((*bob)["ChopPowerLevel"], 1);
        // Only a drop is required, so the check does not fix what the attribute costs.
        EXPECT_LT((*bob)["UnassignedAttributePoints"].get<int>(),
                  WorkerNamed(levelled["workers"]["active"], "Bob")->value("UnassignedAttributePoints", 0));
        // AssignedJobs is a bit mask in which 1 stands for chopping and 4 for carrying. A value of
        // 6 would pass both checks: 6 & 1 is 0 and 6 & 4 is 4.
        EXPECT_EQ((*bob)["AssignedJobs"].get<int>() & 1, 0) << "chopping switched off";
        EXPECT_NE((*bob)["AssignedJobs"].get<int>() & 4, 0) << "carrying left on";

        // To the reserve (the window closes) and back.
        p.Do("click " + D("DeactivateButton"));
        p.Do("advance 1");
        Engine::Json reserve = p.State();
        EXPECT_NE(WorkerNamed(reserve["workers"]["inactive"], "Bob"), nullptr);
        EXPECT_FALSE(HasWindow(reserve, "LumberjackDetailWindow"));
        // Only the detail window has closed, so the list behind it can be switched to the reserve
        // tab straight away.
        p.Do("click " + L("InactiveTabButton"));
        p.Do("advance 1");
        cell = p.CellNamed(L("InactiveList/"), "Bob");
        ASSERT_FALSE(cell.empty()) << "Bob is not in the reserve list";
        p.Do("click " + cell);
        p.Do("advance 1");
        p.Do("click " + D("ActivateButton"));
        p.Do("advance 1");
        EXPECT_NE(WorkerNamed(p.State()["workers"]["active"], "Bob"), nullptr);
        // Activating does not close the detail window as deactivating does, so it is closed by
        // hand.
        p.Do("click " + D("CloseButton"));
        p.Do("advance 1");

        // The hired worker is fired by holding the fire button more than two seconds.
        p.Do("click " + L("ActiveTabButton"));
        // The list was last on the reserve tab and had to be switched back before the hired
        // worker's cell can be found.
        p.Do("advance 1");
        cell = p.CellNamed(L("ActiveList/"), hire);
        ASSERT_FALSE(cell.empty()) << hire << " is not in the team list";
        p.Do("click " + cell);
        p.Do("advance 1");
        p.Do("click " + D("InfoTabButton"));
        p.Do("advance 1");
        ui = p.Ui();
        EXPECT_FALSE(Shown(ui, D("LevelUpButton"))) << "the info tab hides every action button";
        EXPECT_FALSE(Shown(ui, D("DeactivateButton")));
        // The two holds lie on either side of the two-second limit: 1.5 must leave the worker in
        // the team and 2.5 must remove him.
        p.Do("hold " + D("InfoTab/FireSection/FireButton") + " 1.5");
        EXPECT_NE(WorkerNamed(p.State()["workers"]["active"], hire), nullptr) << "1.5 s fires nobody";
        p.Do("hold " + D("InfoTab/FireSection/FireButton") + " 2.5");
        Engine::Json fired = p.State();
        EXPECT_EQ(WorkerNamed(fired["workers"]["active"], hire), nullptr) << "2.5 s fires";
        EXPECT_FALSE(HasWindow(fired, "LumberjackDetailWindow"));
        // The game has to end with exit code 0 here, before the second run reads its data.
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
    // Both lists are searched, since a worker merely moved to the reserve would also be missing
    // from the active one.
    EXPECT_EQ(WorkerNamed(restarted["workers"]["active"], hire), nullptr);
    EXPECT_EQ(WorkerNamed(restarted["workers"]["inactive"], hire), nullptr);

    std::ifstream in(data / "analytics.jsonl");
    // The file is searched as plain text, so the patterns match only while the JSON is written
    // without a space after the colon.
    std::string analytics((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(Count(analytics, "\"event\":\"LumberjackHired\""), 1) << analytics;
    EXPECT_GE(Count(analytics, "\"event\":\"LumberjackLevelUp\""), 1) << analytics;
    EXPECT_GE(Count(analytics, "\"attribute\":\"ChopPowerAttribute\""), 1) << analytics;
}
