/*
 * Plays sub-levels headless by giving the console a list of commands and checking the JSON
 * answers. Answer i belongs to command i, counted from zero, so the checks depend on the order of
 * the commands. The cases follow one log from tree to coins, compare the state at a save with what
 * a second run loads from the same folder, and start from a level file that breaks off early.
 */
#include "e2e/ConsoleRun.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using Testing::ConsoleRun;

namespace {
// The reference points into the answers of `run`, so `run` must outlive it. at() throws when the
// run gave fewer answers than the index needs.
const Engine::Json& Sub(const ConsoleRun& run, size_t answer) { return run.Answers.at(answer)["state"]["subLevel"]; }
}  // namespace

TEST(LevelWorldE2E, TheRoadOfOneLogFromATreeToCoins) {
    Testing::TempDir tmp;
    // The states are answers 3, 6, 9, 12 and 14, one after each stage; a command added in between
    // shifts the indexes used below.
    auto run = ConsoleRun::Play(tmp / "data", {"advance 1", "assign 1 none", "advance 1", "state", "chop 1 100", "advance 4", "state", "cut 1 100",
                                               "advance 1", "state", "deliver 1 1", "advance 6", "state", "advance 25",
                                               "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    for (auto& a : run.Answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
    const auto& start = run.Answers[3]["state"];
    EXPECT_EQ(Sub(run, 3)["trees"]["alive"], Sub(run, 3)["trees"]["total"]);
    EXPECT_EQ(Sub(run, 3)["jobs"]["Chop"], Sub(run, 3)["trees"]["total"]);

    const auto& felled = run.Answers[6]["state"];
    EXPECT_GT(felled["company"]["xp"].get<int>(), start["company"]["xp"].get<int>());  // the tree's log value
    ASSERT_EQ(Sub(run, 6)["trunks"].size(), 1u);
    EXPECT_EQ(Sub(run, 6)["jobs"]["Truncate"], 1);

    ASSERT_EQ(Sub(run, 9)["logs"].size(), 1u);
    EXPECT_EQ(Sub(run, 9)["jobs"]["Carry"], 1);
    EXPECT_EQ(Sub(run, 9)["jobs"]["Truncate"], 0);

    EXPECT_EQ(Sub(run, 12)["storages"][0]["stored"], 1);  // processed
    const auto& sold = run.Answers[14]["state"];
    EXPECT_EQ(Sub(run, 14)["storages"][0]["stored"], 0);
    EXPECT_EQ(Sub(run, 14)["truck"]["state"], "Idle");
    // Stays 0 if no upgrade has this id, and then the sale would not match the coins gained.
    double price = 0;
    for (auto& u : sold["upgrades"])
        if (u["id"] == "PricePerLog") price = u["effect"];
    EXPECT_DOUBLE_EQ(sold["coins"].get<double>() - start["coins"].get<double>(), price);
}

TEST(LevelWorldE2E, TrunksLogsAndStoredLogsComeBackAfterASave) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // Three trees are felled, trunks 2 and 3 are cut, and log 3 is delivered: that leaves one
    // trunk, one log and one stored log to save.
    auto first = ConsoleRun::Play(data, {"advance 1", "assign 1 none", "advance 1", "chop 1 100", "chop 2 100", "chop 3 100", "advance 4", "cut 2 100",
                                         "cut 3 100", "advance 1", "deliver 3 1", "advance 6", "save", "state"});
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    for (auto& a : first.Answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
    const auto& before = first.Answers.back()["state"]["subLevel"];
    ASSERT_TRUE(std::filesystem::exists(data / "c1-s1.json"));

    // Nothing is chopped or cut in this run, so the trunk and the log it reports come from the
    // saved files.
    auto second = ConsoleRun::Play(data, {"advance 1", "assign 1 none", "state"});
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    const auto& after = second.Answers.back()["state"]["subLevel"];
    EXPECT_EQ(after["trees"]["alive"], before["trees"]["alive"]);
    EXPECT_EQ(after["trunks"].size(), 1u);
    EXPECT_EQ(after["logs"].size(), 1u);
    EXPECT_EQ(after["storages"][0]["stored"], before["storages"][0]["stored"]);
    EXPECT_EQ(after["jobs"]["Truncate"], 1);
    EXPECT_EQ(after["jobs"]["Carry"], 1);
    EXPECT_EQ(after["jobs"]["Chop"], after["trees"]["alive"]);
}

TEST(LevelWorldE2E, ADamagedLevelFileIsKeptAndTheSubLevelStartsFresh) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    std::filesystem::create_directories(data);
    // The text ends after a key with no value, so it cannot be parsed as JSON.
    Testing::WriteFile(data / "c1-s1.json", "{\"Id\":\"c1-s1\",\"Trees\":[{\"Id\":");
    auto run = ConsoleRun::Play(data, {"advance 1", "state", "log"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto& sub = run.Answers[1]["state"]["subLevel"];
    EXPECT_EQ(sub["trees"]["alive"], sub["trees"]["total"]);
    EXPECT_NE(run.LogText().find("Error in loading level data"), std::string::npos) << run.LogText();
    bool kept = false;
    // rfind with position 0 matches only at the start of the name, so whatever follows the last
    // dash is left open.
    for (auto& e : std::filesystem::directory_iterator(data))
        kept = kept || e.path().filename().string().rfind("c1-s1.json.damaged-", 0) == 0;
    EXPECT_TRUE(kept);
}
