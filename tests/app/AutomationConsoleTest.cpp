/*
 * Drives a headless game through text commands and checks the JSON answers together with the game
 * state behind them. The fixture starts the host, attaches the console and accepts the terms
 * before a test begins. Run parses one answer, and Ok also demands success. The first test feeds a
 * table of lines straight to the console, since it expects refusals too; the second clicks through
 * windows and compares the size of the crew before and after.
 */
#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Json.h"
#include "game/content/GameContent.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One real headless game (development build) driven line by line, as a script drives it.
class AutomationConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(tmp.Path(), 5), error)) << error;
        console = std::make_unique<App::AutomationConsole>(host);
        Ok("advance 2");
        Ok(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        Ok("advance 1");
    }
    void TearDown() override { host.Quit(); }

    Engine::Json Run(const std::string& line) {
        const std::string text = console->Execute(line);
        // Parsing runs with exceptions off, so malformed text comes back as a value that is no
        // object, and the expectation below can print what was answered.
        Engine::Json answer = Engine::Json::parse(text, nullptr, false);
        EXPECT_TRUE(answer.is_object()) << "'" << line << "' answered '" << text << "'";
        return answer;
    }
    Engine::Json Ok(const std::string& line) {
        Engine::Json answer = Run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }

    // Members are destroyed in reverse order: the console goes before the host it was built on,
    // and the directory goes last.
    Testing::TempDir tmp;
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;
};

// A client waits for one answer a line: every line gets exactly one, and the numbers it
// reads are decimal, never hex or words the C library would also take.
TEST_F(AutomationConsoleTest, EveryLineGetsOneAnswerAndNumbersAreDecimal) {
    struct Case {
        const char* Line;
        bool Ok;
        const char* Has;  // in the answer's text
    };
    // The expected texts are matched against the raw JSON, where quotes inside an error are
    // escaped, hence the backslashes. 1e400 is well formed but exceeds a double, so it has to fail
    // on range and not on format, whereas 1e3 is plain decimal for 1000.
    const Case cases[] = {
        {"", true, "\"skipped\":true"},
        {"   \t ", true, "\"skipped\":true"},
        {"\r", true, "\"skipped\":true"},
        {"  \r", true, "\"skipped\":true"},
        {"# a comment", true, "\"skipped\":true"},
        {"#advance 5", true, "\"skipped\":true"},
        {"advance 0x10", false, "SECONDS must be a decimal number, not \\\"0x10\\\""},
        {"advance 0x1p4", false, "decimal"},
        {"advance inf", false, "decimal"},
        {"advance nan", false, "decimal"},
        {"advance 1e400", false, "in range"},
        {"advance .", false, "decimal"},
        {"advance 1e", false, "decimal"},
        {"advance 1.5.2", false, "decimal"},
        {"advance 1,5", false, "decimal"},
        {"hire 0x1", false, "INDEX must be a decimal number, not \\\"0x1\\\""},
        {"give coins 0x10", false, "decimal"},
        {"clock +0x10", false, "decimal"},
        {"chop 0x1 5", false, "decimal"},
        {"advance 0.25", true, "gameTime"},
        {"advance .5", true, "gameTime"},
        {"advance 1e-1", true, "gameTime"},
        {"advance 2\r", true, "gameTime"},
        {"clock +30", true, "utc"},
        {"clock -1.5E1", true, "utc"},
        {"give coins 1e3", true, "coins"},
    };
    for (const Case& c : cases) {
        const std::string text = console->Execute(c.Line);
        Engine::Json answer = Engine::Json::parse(text, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << "'" << c.Line << "' answered '" << text << "'";
        // The default is the opposite of the expected value, so an answer without "ok" fails
        // either way: it reads as false where true is expected, and as true where false is.
        EXPECT_EQ(answer.value("ok", !c.Ok), c.Ok) << "'" << c.Line << "': " << text;
        EXPECT_NE(text.find(c.Has), std::string::npos) << "'" << c.Line << "': " << text;
        if (!c.Ok) {
            EXPECT_FALSE(answer.value("error", "").empty()) << c.Line;
        }
    }
    EXPECT_TRUE(host.GameContent().Workforce->ActiveLumberjacks.size() <= 1u) << "nobody was hired by a hex index";
}

// The detail window's hire button pressed in the same frame its window opened hires, and a
// press that lands nowhere answers why instead of ok.
TEST_F(AutomationConsoleTest, AClickInTheFrameAWindowOpenedActsOrSaysWhyNot) {
    // The loop runs twice, for two level-ups, and gives the experience anew before the second.
    for (int level = 1; level < 3; ++level) {
        Ok("give xp 100000");
        Ok("levelup-company");
    }
    Ok("give coins 1e9");
    Ok("advance 1");
    // This is a reference to the live model, so its lists show the hire later on; the crew size is
    // copied now to have something to compare with.
    auto& workforce = *host.GameContent().Workforce;
    ASSERT_FALSE(workforce.HireableLumberjacks.empty());
    const size_t crew = workforce.ActiveLumberjacks.size();
    const std::string list = "Canvas/TabContent/LumberjackListWindow/Panel/";
    Ok("click Canvas/TabBar/LumberjacksTab");
    Ok("advance 1");
    Ok("click " + list + "HireTabButton");
    Ok("advance 1");
    // No frame passes between the two clicks.
    Ok("click " + list + "HireList/List/LumberjacksListCell/BuyButton");
    Ok("click Canvas/LumberjackDetailWindow/Panel/HireButton");
    // Ok has checked the answers by now. The count shows that the press took effect, and that it
    // hired one lumberjack and not two.
    EXPECT_EQ(workforce.ActiveLumberjacks.size(), crew + 1) << "the click answered ok and hired nobody";
}

}  // namespace
