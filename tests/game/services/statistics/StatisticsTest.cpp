/*
 * Plays the game without a display through text commands and checks the statistics it reports. The
 * fixture starts a host on a temporary folder, and each command goes through a console whose JSON
 * answer must say ok. Counters are compared with other parts of the same state, such as the tree
 * total and the coin balance, so they must agree with the play itself. The reload test starts a
 * second host on the same folder.
 */
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct StatisticsGame : ::testing::Test {
    Testing::TempDir dir;
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(dir.Path(), 5), error)) << error;
        console = std::make_unique<App::AutomationConsole>(host);
        // Lets the game run briefly before the terms button is clicked. This half second counts as
        // play time in the tests.
        Run("advance 0.5");
        Run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
    }
    Engine::Json Run(const std::string& line) {
        Engine::Json answer = Engine::Json::parse(console->Execute(line));
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }
    Engine::Json Stats() { return Run("state")["state"]["statistics"]; }
};

}  // namespace

// A first sub-level played to its end: every tree felled, every log sold by a truck or at the
// end, and the coins counted as they came in and went out.
TEST_F(StatisticsGame, CountWhatThePlayHasDone) {
    Run("advance 250");
    Engine::Json state = Run("state")["state"];
    ASSERT_EQ(state["windows"][0]["kind"], "LevelCompletedWindow");
    Engine::Json s = state["statistics"];
    EXPECT_EQ(s["treesFelled"].get<double>(), state["subLevel"]["trees"]["total"].get<double>());
    EXPECT_GT(s["logsSold"].get<double>(), 0);
    EXPECT_GT(s["trucksSent"].get<double>(), 0);
    EXPECT_EQ(s["subLevelsCompleted"].get<double>(), 1);
    EXPECT_DOUBLE_EQ(s["coinsEarned"].get<double>(), state["coins"].get<double>());
    // The 250 seconds above plus the 0.5 from SetUp, with a small tolerance for whole frames.
    EXPECT_NEAR(s["playTime"].get<double>(), 250.5, 0.1);

    // Money spent counts as spent, and the cheat's coins as earned: earned - spent is the balance.
    Run("give coins 5000");
    Run("give xp 100000");
    Run("levelup-company");
    Run("buy-upgrade TruckCapacity");
    state = Run("state")["state"];
    s = state["statistics"];
    EXPECT_GT(s["coinsSpent"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(s["coinsEarned"].get<double>() - s["coinsSpent"].get<double>(), state["coins"].get<double>());
}

TEST_F(StatisticsGame, SurviveASaveAndAReload) {
    Run("advance 30");
    const Engine::Json before = Stats();
    // Without felled trees the comparison after the reload could pass on zeros alone.
    ASSERT_GT(before["treesFelled"].get<double>(), 0);
    Run("quit");
    // The console refers to the first host, so it is dropped once that host has been told to quit.
    console.reset();
    App::GameHost again;
    std::string error;
    ASSERT_TRUE(again.Start(Testing::DevGameOptions(dir.Path(), 5), error)) << error;
    App::AutomationConsole c(again);
    // No time is advanced before this query, so the play time must equal the earlier figure.
    const Engine::Json after = Engine::Json::parse(c.Execute("state"))["state"]["statistics"];
    for (const char* key : {"coinsEarned", "treesFelled", "logsSold", "trucksSent", "playTime"})
        EXPECT_DOUBLE_EQ(after[key].get<double>(), before[key].get<double>()) << key;
}
