#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A new game's first sub-level as a newcomer sees it: the hint follows the log from the tree
// to the truck, once, and a restart does not bring it back.
namespace {

struct Game {
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;

    explicit Game(const std::filesystem::path& dir) {
        std::string error;
        EXPECT_TRUE(host.Start(Testing::DevGameOptions(dir, 3), error)) << error;
        console = std::make_unique<App::AutomationConsole>(host);
    }
    ~Game() { host.Quit(); }
    Engine::Json Run(const std::string& line) {
        Engine::Json answer = Engine::Json::parse(console->Execute(line), nullptr, false);
        EXPECT_EQ(answer.value("ok", false), true) << line << ": " << answer.dump();
        return answer;
    }
    Engine::Json Hint() { return Run("state")["state"]["firstTimeHint"]; }
};

TEST(FirstTimeHint, FollowsTheFirstLogFromTheTreeToTheTruckOnceAndStaysDoneAfterARestart) {
    Testing::TempDir dir;
    {
        Game g(dir.Path());
        g.Run("advance 0.5");
        g.Run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        g.Run("assign 1 none");  // Bob stands aside: each step happens by hand
        g.Run("advance 2");
        EXPECT_EQ(g.Hint()["shown"], 0);
        EXPECT_EQ(g.Hint()["step"], 0);

        g.Run("chop 1 1000");
        g.Run("advance 4");
        EXPECT_EQ(g.Hint()["shown"], 1) << "a fallen tree moves on to the storage";
        g.Run("cut 1 1000");
        g.Run("advance 1");
        EXPECT_EQ(g.Hint()["shown"], 1) << "a cut log is not in the storage yet";
        g.Run("deliver 1 1");
        g.Run("advance 1");
        EXPECT_EQ(g.Hint()["shown"], 2);
        EXPECT_EQ(g.Hint()["step"], 2) << "each step is saved as it is reached";

        // Coins that are no sale (a level-up's reward) leave the truck's step on screen.
        g.Run("give xp 100000");
        g.Run("levelup-company");
        g.Run("advance 1");
        EXPECT_EQ(g.Hint()["shown"], 2);

        int waited = 0;
        while (g.Hint()["step"] != 3 && waited++ < 120) g.Run("advance 1");
        ASSERT_EQ(g.Hint()["step"], 3) << "no sale within two minutes";
        EXPECT_EQ(g.Hint()["shown"], 2) << "the last step stays a moment after the sale";
        g.Run("advance 5");
        EXPECT_EQ(g.Hint()["shown"], -1);
    }
    Game again(dir.Path());
    again.Run("advance 3");
    EXPECT_EQ(again.Hint()["step"], 3);
    EXPECT_EQ(again.Hint()["shown"], -1);
}

TEST(FirstTimeHint, StepsAsideForAWindowAndOkDismissesItForGood) {
    Testing::TempDir dir;
    {
        Game g(dir.Path());
        g.Run("advance 0.5");
        g.Run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        g.Run("advance 2");
        ASSERT_EQ(g.Hint()["shown"], 0);
        // It steps aside while a window holds the level, and comes back after.
        g.Run("click Canvas/TopBar/SettingsButton");
        g.Run("advance 1");
        EXPECT_EQ(g.Hint()["shown"], -1);
        g.Run("click Canvas/SettingsWindow/Frame/CloseButton");
        g.Run("advance 2");
        ASSERT_EQ(g.Hint()["shown"], 0);
        g.Run("click Canvas/TabContent/FirstTimeHint/Bubble/CloseButton");
        g.Run("advance 1");
        EXPECT_EQ(g.Hint()["shown"], -1);
        EXPECT_EQ(g.Hint()["step"], 3);
    }
    Game again(dir.Path());
    again.Run("advance 3");
    EXPECT_EQ(again.Hint()["shown"], -1);
}

}  // namespace
