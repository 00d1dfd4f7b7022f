/*
 * Runs whole console scripts against a fresh data folder and checks the JSON answers afterwards.
 * Every command gives one answer in script order, and the tests rely on this when they pick
 * answers by index. They cover a sub-level cleared by one worker, a crew sharing storages, the
 * repeatability of a game, and a worker who loses his jobs while carrying. The last of these
 * depends on repeatability, because it uses a moment found in one run to steer another.
 */
#include "e2e/ConsoleRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Testing::ConsoleRun;

namespace {
constexpr const char* NextButton = "Canvas/LevelCompletedWindow/NextButton";

// A state every `step` seconds for `seconds`.
std::vector<std::string> Watch(int seconds, int step) {
    // Each round adds an advance and then a state, so states sit at odd indexes and the first is
    // taken after one step. Watch(300, 10) gives 60 commands. The step must be above zero or the
    // loop never ends, and a length that is no multiple of it is overrun: Watch(5, 2) advances 6
    // seconds.
    std::vector<std::string> script;
    for (int t = 0; t < seconds; t += step) {
        script.push_back("advance " + std::to_string(step));
        script.push_back("state");
    }
    return script;
}

// A missing upgrade yields 0, which makes the expected income 0 and so fails the coin comparison
// instead of passing unnoticed.
double PricePerLog(const Engine::Json& state) {
    for (auto& u : state["upgrades"])
        if (u["id"] == "PricePerLog") return u["effect"];
    return 0;
}

// What must hold in every state of a working sub-level.
void ExpectSoundStorages(const Engine::Json& state) {
    const auto& sub = state["subLevel"];
    // A state without a sub-level, or with one that lists no storages, has nothing to check and
    // passes.
    if (sub.is_null() || !sub.contains("storages")) return;
    for (auto& s : sub["storages"]) {
        // Allocated places are those promised to logs still on their way. With capacity 5 and 3
        // stored, at most 2 more may be allocated.
        int stored = s["stored"], allocated = s["allocated"], capacity = s["capacity"];
        EXPECT_GE(stored, 0) << s.dump();
        EXPECT_GE(allocated, 0) << s.dump();
        EXPECT_GE(s["pickupsAllocated"].get<int>(), 0) << s.dump();
        // Two carriers never head for the last free place.
        EXPECT_LE(stored + allocated, capacity) << s.dump();
    }
}
}  // namespace

TEST(WorkersE2E, BobAloneClearsTheFirstSubLevelAndTheNextButtonMovesOn) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    auto script = Watch(300, 10);
    // These four follow the 60 watch commands, so their answers have the indexes 60 to 63.
    for (const char* c : {"ui", "click Canvas/LevelCompletedWindow/NextButton", "advance 3", "state"}) script.push_back(c);
    auto run = ConsoleRun::Play(data, script);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    // An answer without "ok" counts as failed.
    for (auto& a : run.Answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();

    const Engine::Json* completed = nullptr;
    // Index 1 is the state after the first ten seconds, so the exact income check below also needs
    // the coins to stay unchanged until then.
    double coinsAtStart = run.Answers[1]["state"]["coins"];
    for (auto& a : run.Answers) {
        if (!a.contains("state")) continue;
        const auto& s = a["state"];
        ExpectSoundStorages(s);
        // Keeps only the first state with an open window, before the Next button pays its reward.
        // The pointer leads into run.Answers, which is not changed afterwards.
        if (!completed && !s["windows"].empty()) completed = &s;
    }
    ASSERT_TRUE(completed) << "the level-completed window never opened";
    EXPECT_EQ((*completed)["windows"][0]["kind"], "LevelCompletedWindow");
    const auto& sub = (*completed)["subLevel"];
    EXPECT_EQ(sub["id"], "c1-s1");
    EXPECT_EQ(sub["trees"]["alive"], 0);
    EXPECT_TRUE(sub["trunks"].empty());
    EXPECT_TRUE(sub["logs"].empty());
    EXPECT_EQ(sub["progress"], 1.0);
    // Every tree gave exactly one log and every log was sold, by a truck or at completion.
    int trees = sub["trees"]["total"];
    EXPECT_DOUBLE_EQ((*completed)["coins"].get<double>() - coinsAtStart, trees * PricePerLog(*completed));
    EXPECT_GT((*completed)["workers"]["active"][0]["Experience"].get<int>(), 0);

    bool nextShown = false;
    // Fourth from the end is the "ui" answer, taken while the window was still open. If the
    // button's path is missing, the flag stays false.
    for (auto& w : run.Answers[run.Answers.size() - 4]["widgets"])
        if (w["path"] == NextButton) nextShown = w["shown"] && w["interactable"];
    EXPECT_TRUE(nextShown);

    const auto& after = *run.LastState();
    EXPECT_EQ(after["subLevel"]["id"], "c1-s2");
    EXPECT_TRUE(after["windows"].empty());
    // The exact reward of 50 also requires that no log is sold in the three seconds after the
    // click.
    EXPECT_DOUBLE_EQ(after["coins"].get<double>() - (*completed)["coins"].get<double>(), 50);
    EXPECT_DOUBLE_EQ(after["gems"].get<double>() - (*completed)["gems"].get<double>(), 2);
    EXPECT_EQ(after["map"]["levels"][0]["subLevels"][0]["state"], "Completed");
    EXPECT_EQ(after["workers"]["active"][0]["Name"], "Bob");
    // Every standing tree of the new sub-level is on the board or in Bob's hands.
    const auto& bob = after["workers"]["active"][0];
    // A chop job that Bob has taken is no longer counted on the board. With 12 trees alive and Bob
    // on his way to one, the board shows 11 and held adds the 1.
    int held = bob["job"].is_object() && bob["job"]["type"] == "Chop" && bob["job"]["target"].contains("tree") ? 1 : 0;
    EXPECT_EQ(after["subLevel"]["jobs"]["Chop"].get<int>() + held, after["subLevel"]["trees"]["alive"].get<int>());

    // A second run on the same folder shows that both the completed sub-level and the move to the
    // next were saved.
    auto again = ConsoleRun::Play(data, {"advance 1", "state"});
    ASSERT_EQ(again.ExitCode, 0) << again.Stderr;
    EXPECT_EQ((*again.LastState())["map"]["levels"][0]["subLevels"][0]["state"], "Completed");
    EXPECT_EQ((*again.LastState())["subLevel"]["id"], "c1-s2");
}

TEST(WorkersE2E, ACrewSharesTheStoragesWithoutOverbookingThem) {
    Testing::TempDir tmp;
    // The coins come first so that the hire can be paid for.
    std::vector<std::string> script = {"advance 1", "give coins 1000", "hire 0", "advance 1", "state"};
    for (auto& c : Watch(120, 2)) script.push_back(c);
    auto run = ConsoleRun::Play(tmp / "data", script);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    for (auto& a : run.Answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
    // Without a second worker the check for two carriers could not succeed, so the test stops
    // here.
    ASSERT_GE((*run.LastState())["workers"]["active"].size(), 2u);
    int carriersSeen = 0;
    for (auto& a : run.Answers) {
        if (!a.contains("state")) continue;
        ExpectSoundStorages(a["state"]);
        int carrying = 0;
        for (auto& w : a["state"]["workers"]["active"]) carrying += w.value("carrying", false) ? 1 : 0;
        // Keeps the highest number seen in a single state; carriers from different moments are not
        // added up.
        carriersSeen = std::max(carriersSeen, carrying);
    }
    EXPECT_GE(carriersSeen, 2) << "the crew never carried two logs at once";
}

TEST(WorkersE2E, OneSeedAndOneScriptPlayTheSameGame) {
    Testing::TempDir tmp;
    std::vector<std::string> script = {"advance 1", "give coins 1000", "hire 0", "advance 40", "state"};
    // Each run has its own folder, so the second starts a new game and does not load the first
    // one's save.
    auto first = ConsoleRun::Play(tmp / "a", script);
    auto second = ConsoleRun::Play(tmp / "b", script);
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    ASSERT_TRUE(first.LastState() && second.LastState());
    // The wall clock starts from the machine's clock, so only what follows from it may differ.
    auto game = [](Engine::Json state) {
        // The state was passed by value, so erasing keys leaves the recorded answers intact.
        state.erase("utc");
        state.erase("lastShopUpdate");
        return state;
    };
    EXPECT_EQ(game(*first.LastState()), game(*second.LastState()));
}

TEST(WorkersE2E, AWorkerSentAwayWhileCarryingLeavesTheLogWithACarryJob) {
    Testing::TempDir tmp;
    // The same seed plays the same game, so the moment found in the first run repeats.
    auto probe = ConsoleRun::Play(tmp / "probe", Watch(60, 1));
    ASSERT_EQ(probe.ExitCode, 0) << probe.Stderr;
    int carryingAt = -1;
    for (size_t i = 0; i < probe.Answers.size() && carryingAt < 0; ++i)
        if (probe.Answers[i].contains("state")) {
            const auto& w = probe.Answers[i]["state"]["workers"]["active"][0];
            // Turns an answer index into seconds, with two answers per second: index 1 gives 1 and
            // index 37 gives 37 / 2 + 1 = 19.
            if (w.value("carrying", false)) carryingAt = int(i / 2) + 1;
        }
    ASSERT_GT(carryingAt, 0) << "Bob never carried a log in the first minute";

    // One long advance must reach the same state as the probe's one-second steps. No time passes
    // between the two states, so every difference comes from the assign command.
    auto run = ConsoleRun::Play(tmp / "data", {"advance " + std::to_string(carryingAt), "state", "assign 1 none", "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto& before = run.Answers[1]["state"];
    const auto& after = run.Answers[3]["state"];
    ASSERT_TRUE(before["workers"]["active"][0]["carrying"].get<bool>());
    EXPECT_FALSE(after["workers"]["active"][0]["carrying"].get<bool>());
    // The dropped log returns to the board as one more carry job, while the storage place reserved
    // for it is given up.
    EXPECT_EQ(after["subLevel"]["jobs"]["Carry"].get<int>(), before["subLevel"]["jobs"]["Carry"].get<int>() + 1);
    bool lying = false;
    for (auto& l : after["subLevel"]["logs"]) lying = lying || !l["carried"].get<bool>();
    EXPECT_TRUE(lying);
    EXPECT_EQ(after["subLevel"]["storages"][0]["allocated"].get<int>(),
              before["subLevel"]["storages"][0]["allocated"].get<int>() - 1);
}
