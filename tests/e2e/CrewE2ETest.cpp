/*
 * Plays whole sub-levels with real workers and checks that logs reach the storage even after an
 * interruption or a bad starting place. Two tests hand ConsoleRun::Play a fixed script and read
 * the last state; the hand-back test needs ConsoleSession, because it must react at the moment a
 * worker is seen carrying. All runs use seed 7, and the level file in the data folder is edited
 * between two runs to set up the unreachable log.
 */
#include "e2e/ConsoleRun.h"
#include "e2e/ConsoleSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Testing::ConsoleRun;
using Testing::ConsoleSession;

namespace {

bool CompletedWindowOpen(const Engine::Json& state) {
    for (auto& w : state["windows"])
        if (w.value("kind", "") == "LevelCompletedWindow") return true;
    return false;
}

}  // namespace

// Two carriers used to meet at the storage's hand-over point and block each other for ever.
TEST(CrewE2E, TwoWorkersClearTheFirstSubLevelOfSeedSeven) {
    Testing::TempDir tmp;
    auto run = ConsoleRun::Play(tmp / "data", {"advance 1", "give coins 100", "hire 0", "advance 1500", "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const Engine::Json* state = run.LastState();
    ASSERT_TRUE(state);
    // The crew is the worker present from the start plus the one hired with the given coins.
    EXPECT_EQ((*state)["workers"]["active"].size(), 2u);
    EXPECT_EQ((*state)["subLevel"]["id"], "c1-s1");
    EXPECT_EQ((*state)["subLevel"]["progress"], 1.0);
    EXPECT_TRUE(CompletedWindowOpen(*state));
}

// A carrier sent away hands its log back; the console's delivery takes that log.
TEST(CrewE2E, DeliverTakesALogAWorkerHandedBack) {
    Testing::TempDir tmp;
    ConsoleSession game(tmp / "data", 7, tmp / "stderr.txt");
    // The worker is taken off duty first, so that the console does the chopping and cutting; only
    // then is he told to carry.
    for (const char* c : {"advance 1", "assign 1 none", "chop 1 100", "advance 4", "cut 1 100", "advance 1", "assign 1 Carry"})
        ASSERT_TRUE(game.Send(c).value("ok", false)) << c;
    bool carrying = false;
    // Up to 120 steps of 0.25 make 30 game seconds. The steps are short so that a poll lands
    // between pick-up and delivery, while the log is still in his hands.
    for (int i = 0; i < 120 && !carrying; ++i) {
        game.Send("advance 0.25");
        Engine::Json s = game.Send("state");
        carrying = s["state"]["workers"]["active"][0].value("carrying", false);
    }
    ASSERT_TRUE(carrying) << "Bob never picked the log up";
    ASSERT_TRUE(game.Send("assign 1 none").value("ok", false));
    // Kept as a copy: Send returns a temporary, and a reference into it would dangle after this
    // line.
    Engine::Json state = game.Send("state")["state"];
    ASSERT_EQ(state["subLevel"]["logs"].size(), 1u);
    EXPECT_FALSE(state["subLevel"]["logs"][0]["carried"].get<bool>());
    EXPECT_EQ(state["subLevel"]["storages"][0]["allocated"], 0) << "the reservation went with the hand-back";
    // The handed-back log has to be open as a carry job again, not just lying on the ground.
    EXPECT_EQ(state["subLevel"]["jobs"]["Carry"], 1);
    Engine::Json delivered = game.Send("deliver 1 1");
    EXPECT_TRUE(delivered.value("ok", false)) << delivered.dump();
    // Finish gives -1 if the game did not exit by itself, so 0 also rules out a crash at quit.
    EXPECT_EQ(game.Finish(), 0);
}

// A log saved where no worker can walk (here past the ground's edge) is moved within reach when
// the sub-level opens, so the sub-level can still be cleared.
TEST(CrewE2E, ALogSavedOutOfReachIsMovedWithinReachAndDelivered) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    auto first = ConsoleRun::Play(data, {"advance 2", "quit"});
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    const auto file = data / "c1-s1.json";
    Engine::Json level;
    {
        std::ifstream in(file);
        ASSERT_TRUE(in) << "no level file";
        level = Engine::Json::parse(in);
    }
    // No tree is left to fell and no trunk to cut, so the single log placed below is all the work
    // that remains.
    for (auto& t : level["Trees"]) t["Health"] = 0.0;
    level["ChoppedTrees"] = Engine::Json::array();
    level["TruncatedTrees"] = Engine::Json::array(
        {{{"OriginalTreeId", 1}, {"Position", {{"x", 30.0}, {"y", 1.5}, {"z", 0.0}}}, {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}}}}});
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // next run opens it.
    std::ofstream(file) << level.dump();

    auto run = ConsoleRun::Play(data, {"advance 120", "state", "log"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_NE(run.LogText().find("out of reach; moved"), std::string::npos) << run.LogText();
    const Engine::Json* state = run.LastState();
    ASSERT_TRUE(state);
    EXPECT_TRUE((*state)["subLevel"]["logs"].empty()) << state->dump();
    EXPECT_TRUE(CompletedWindowOpen(*state));
}
