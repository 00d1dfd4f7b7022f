#include "e2e/ConsoleRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Testing::ConsoleRun;

namespace {

constexpr const char* List = "Canvas/TabContent/LumberjackListWindow/Panel/";
constexpr const char* Detail = "Canvas/LumberjackDetailWindow/Panel/";

std::string L(const std::string& rest) { return std::string(List) + rest; }
std::string D(const std::string& rest) { return std::string(Detail) + rest; }

const Engine::Json* WorkerNamed(const Engine::Json& workers, const std::string& name) {
    for (auto& w : workers)
        if (w["Name"] == name) return &w;
    return nullptr;
}

bool Shown(const Engine::Json& ui, const std::string& path) {
    for (auto& w : ui["widgets"])
        if (w["path"] == path) return w["shown"];
    return false;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// A new game played through the worker windows alone: the company levels and the coins come
// from the console, standing in for the level-up window and an hour of trucks.
TEST(WorkerWindowsE2E, HireLevelSpendMoveAssignAndFireThroughTheWindowsAndKeepItAll) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    std::vector<std::string> script = {"advance 240"};
    for (int i = 0; i < 5; ++i) {
        script.push_back("give xp 1000000");
        script.push_back("levelup-company");
    }
    const std::vector<std::string> play = {
        "give coins 5000", "advance 1",
        // The first opening at company level 3 or more with nobody hired shows the hire list.
        "click Canvas/TabBar/LumberjacksTab", "advance 1", "ui",
        "click " + L("HireList/List/LumberjacksListCell/BuyButton"), "advance 1",
        "click " + D("HireButton"), "advance 1", "state",
        // Bob, second in the crew sorted by rarity, levels up and spends a point.
        "click Canvas/TabBar/LumberjacksTab", "advance 1", "click " + L("ActiveTabButton"), "advance 1",
        "click " + L("ActiveList/List/LumberjacksListCell#2"), "advance 1",
        "click " + D("LevelUpButton"), "advance 1",
        "click " + D("AttributesTab/ChopPowerRow/LevelUpButton"), "advance 1",
        "click " + D("JobsObject/ChopJobButton"), "advance 1", "state",
        // To the reserve (the window closes) and back.
        "click " + D("DeactivateButton"), "advance 1", "state",
        "click " + L("InactiveTabButton"), "advance 1",
        "click " + L("InactiveList/List/LumberjacksListCell"), "advance 1",
        "click " + D("ActivateButton"), "advance 1", "state",
        "click " + D("CloseButton"), "advance 1", "click " + L("ActiveTabButton"), "advance 1",
        // The hired worker is fired by holding the fire button more than two seconds.
        "click " + L("ActiveList/List/LumberjacksListCell"), "advance 1",
        "click " + D("InfoTabButton"), "advance 1", "ui",
        "hold " + D("InfoTab/FireSection/FireButton") + " 1.5", "state",
        "hold " + D("InfoTab/FireSection/FireButton") + " 2.5", "state", "save"};
    script.insert(script.end(), play.begin(), play.end());
    auto run = ConsoleRun::Play(data, script);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    for (auto& a : run.Answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();

    std::vector<const Engine::Json*> states, uis;
    for (auto& a : run.Answers) {
        if (a.contains("state")) states.push_back(&a["state"]);
        if (a.contains("widgets")) uis.push_back(&a);
    }
    ASSERT_EQ(states.size(), 6u);
    ASSERT_EQ(uis.size(), 2u);
    EXPECT_TRUE(Shown(*uis[0], L("HireList/ReloadLumberjacksTimer")));
    EXPECT_FALSE(Shown(*uis[0], L("ActiveList")));

    const Engine::Json& hired = *states[0];
    EXPECT_EQ(hired["company"]["level"], 6);
    ASSERT_EQ(hired["workers"]["active"].size(), 2u);
    EXPECT_TRUE(hired["windows"].empty()) << "the first hire closes every window";
    const std::string hire = hired["workers"]["active"][1]["Name"];

    const Engine::Json* bob = WorkerNamed((*states[1])["workers"]["active"], "Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ((*bob)["Level"], 2);
    EXPECT_EQ((*bob)["Experience"], 0);
    EXPECT_EQ((*bob)["ChopPowerLevel"], 1);
    EXPECT_EQ((*bob)["AssignedJobs"].get<int>() & 1, 0) << "chopping switched off";
    EXPECT_NE((*bob)["AssignedJobs"].get<int>() & 4, 0) << "carrying left on";
    EXPECT_NE(WorkerNamed((*states[2])["workers"]["inactive"], "Bob"), nullptr);
    EXPECT_TRUE((*states[2])["windows"].empty());
    EXPECT_NE(WorkerNamed((*states[3])["workers"]["active"], "Bob"), nullptr);

    // The info tab hides every action button.
    EXPECT_FALSE(Shown(*uis[1], D("LevelUpButton")));
    EXPECT_FALSE(Shown(*uis[1], D("DeactivateButton")));
    EXPECT_NE(WorkerNamed((*states[4])["workers"]["active"], hire), nullptr) << "1.5 s fires nobody";
    EXPECT_EQ(WorkerNamed((*states[5])["workers"]["active"], hire), nullptr) << "2.5 s fires";
    EXPECT_TRUE((*states[5])["windows"].empty());

    auto again = ConsoleRun::Play(data, {"state"});
    ASSERT_EQ(again.ExitCode, 0) << again.Stderr;
    const Engine::Json& restarted = *again.LastState();
    bob = WorkerNamed(restarted["workers"]["active"], "Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ((*bob)["Level"], 2);
    EXPECT_EQ((*bob)["ChopPowerLevel"], 1);
    EXPECT_EQ((*bob)["AssignedJobs"].get<int>() & 1, 0);
    EXPECT_EQ(restarted["workers"]["active"].size(), 1u);

    std::ifstream in(data / "analytics.jsonl");
    std::string analytics((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(Count(analytics, "\"event\":\"LumberjackHired\""), 1) << analytics;
    EXPECT_GE(Count(analytics, "\"event\":\"LumberjackLevelUp\""), 1) << analytics;
    EXPECT_GE(Count(analytics, "\"attribute\":\"ChopPowerAttribute\""), 1) << analytics;
}
