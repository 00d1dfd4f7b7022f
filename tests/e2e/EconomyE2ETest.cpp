/*
 * Checks the company's money side through the console: when the hire list refreshes, what survives
 * a restart, and which development commands are refused. The scripts move the game clock or give
 * resources, then the tests compare state answers taken at different points or in different runs.
 * Upgrade finds one entry in such a state. Play passes --dev unless told otherwise, which the give
 * commands depend on.
 */
#include "e2e/ConsoleRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using Testing::ConsoleRun;

namespace {
// Returns a reference into state, so the caller must keep that answer alive. An unknown id yields
// a null value, and reading a field of it throws, which fails the test.
const Engine::Json& Upgrade(const Engine::Json& state, const std::string& id) {
    for (auto& u : state["upgrades"])
        if (u["id"] == id) return u;
    // Static, so the returned reference stays valid after the function ends.
    static const Engine::Json none;
    return none;
}
}  // namespace

TEST(EconomyE2E, HireListFillsAtOnceAndRefreshesAfterEightHours) {
    Testing::TempDir tmp;
    // Eight hours are 28800 seconds. From the first state to the second the clock moves 28780 + 5
    // = 28785, just short of that; the last 20 + 2 bring it to 28807, just past it.
    auto run = ConsoleRun::Play(tmp / "data", {"advance 2", "state", "clock +28780", "advance 5", "state",
                                               "clock +20", "advance 2", "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto& first = run.Answers[1]["state"];
    const auto& waited = run.Answers[4]["state"];
    const auto& later = run.Answers[7]["state"];
    ASSERT_FALSE(first["workers"]["hireable"].empty());
    EXPECT_TRUE(first["flags"]["newLumberjacksInShop"].get<bool>());
    // Filled when the game started: not in the future, and not hours back. The wall clock runs
    // on while a loaded machine starts the game, so "at once" is a minute here, not seconds.
    EXPECT_LE(first["lastShopUpdate"].get<double>(), first["utc"].get<double>());
    EXPECT_GT(first["lastShopUpdate"].get<double>(), first["utc"].get<double>() - 60);
    EXPECT_EQ(waited["lastShopUpdate"], first["lastShopUpdate"]);
    EXPECT_EQ(waited["workers"]["hireable"], first["workers"]["hireable"]);
    // get<int> drops the fractions, so the two stamps are compared in whole seconds.
    EXPECT_GT(later["lastShopUpdate"].get<int>(), first["lastShopUpdate"].get<int>() + 28800);
}

TEST(EconomyE2E, EverythingTheCompanyOwnsComesBackAfterARestart) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // Each level-up gets its own xp beforehand, and the coins come before the upgrade and the hire
    // that spend them.
    auto first = ConsoleRun::Play(data, {"advance 1", "give coins 5000", "give gems 7", "give xp 40",
                                         "levelup-company", "give xp 100", "levelup-company", "buy-upgrade TruckCapacity",
                                         "hire 0", "advance 1", "state"});
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    for (auto& a : first.Answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    const auto* before = first.LastState();
    ASSERT_TRUE(before);
    EXPECT_EQ((*before)["company"]["level"], 3);
    EXPECT_EQ(Upgrade(*before, "TruckCapacity")["level"], 2);
    ASSERT_EQ((*before)["workers"]["active"].size(), 2u);  // Bob and the hire

    // The same folder without any give command: what matches below was loaded, not earned again.
    auto second = ConsoleRun::Play(data, {"advance 1", "state"});
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    const auto* after = second.LastState();
    ASSERT_TRUE(after);
    for (const char* key : {"coins", "gems", "company", "upgrades", "lastShopUpdate"})
        EXPECT_EQ((*after)[key], (*before)[key]) << key;
    // The records come back; where the workers stand and what they do is the level's.
    auto records = [](Engine::Json workers) {
        // workers is a by-value copy, so erasing the live fields leaves the answers of both runs
        // intact.
        for (auto& w : workers)
            for (const char* live : {"job", "carrying", "position", "activity"}) w.erase(live);
        return workers;
    };
    EXPECT_EQ(records((*after)["workers"]["active"]), records((*before)["workers"]["active"]));
    EXPECT_EQ((*after)["workers"]["hireable"], (*before)["workers"]["hireable"]);
}

TEST(EconomyE2E, DevelopmentCommandsNeedDevAndCheckTheirArguments) {
    Testing::TempDir tmp;
    // "--log" takes the place of the default "--dev", so this game runs without development
    // commands.
    auto plain = ConsoleRun::Play(tmp / "a", {"give coins 5"}, "--log");
    ASSERT_EQ(plain.Answers.size(), 1u);
    EXPECT_FALSE(plain.Answers[0].value("ok", true));
    // A separate folder keeps the two games apart. TruckCapacity and levelup-company are valid
    // commands that worked in the restart test; here no coins or xp were given first.
    auto dev = ConsoleRun::Play(tmp / "b", {"advance 1", "give coins -5", "give wood 5", "buy-upgrade Nope",
                                            "buy-upgrade TruckCapacity", "hire 99", "levelup-company"});
    ASSERT_EQ(dev.Answers.size(), 7u);
    // Starts at 1 because answer 0 belongs to the plain advance, which is not expected to fail.
    for (size_t i = 1; i < dev.Answers.size(); ++i) EXPECT_FALSE(dev.Answers[i].value("ok", true)) << dev.Answers[i].dump();
}
