/*
 * Plays the game's shell through scripted console runs and checks the JSON it answers with. Each
 * test builds its list of commands, hands it to ConsoleRun::Play in one go, and only afterwards
 * reads the answers, so no command can depend on an earlier result. Every script line yields one
 * answer at the same index, which ties the numbers in the checks to the order of the script:
 * adding or removing a command shifts them. The helpers pick tabs, window kinds and widget texts
 * out of those answers.
 */
#include "e2e/ConsoleRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Testing::ConsoleRun;

namespace {

constexpr const char* LevelUpButton = "click Canvas/TopBar/CompanyPanel/LevelUpButton";
constexpr const char* Continue = "click Canvas/CompanyLevelUpWindow/Frame/ContinueButton";
// The first scripted level-up presses only Continue; the play loops press both paths in turn, so a
// round gets past the window with either button.
constexpr const char* ContinueCenter = "click Canvas/CompanyLevelUpWindow/Frame/ContinueButtonCenter";
constexpr const char* NextSubLevel = "click Canvas/LevelCompletedWindow/NextButton";

// The result points into `state`, so it is valid only as long as that answer is; an unknown id
// gives nullptr.
const Engine::Json* Tab(const Engine::Json& state, const std::string& id) {
    for (const auto& t : state["tabs"])
        if (t["id"] == id) return &t;
    return nullptr;
}

// Callers compare the whole list, so an unexpected extra window fails a check just as a missing
// one does.
std::vector<std::string> WindowKinds(const Engine::Json& state) {
    std::vector<std::string> kinds;
    for (const auto& w : state["windows"]) kinds.push_back(w["kind"]);
    return kinds;
}

// The first widget with this path decides. A missing widget gives false just like a wrong text,
// which is why some checks print the whole answer.
bool HasText(const Engine::Json& ui, const std::string& path, const std::string& text) {
    for (const auto& w : ui["widgets"])
        if (w["path"] == path) return w["text"] == text;
    return false;
}

}  // namespace

// A player who only presses what the interface shows: the company levels up through its
// panel and window, and every tab opens at its level.
TEST(ShellE2E, ANewCompanyLevelsUpThroughItsPanelAndOpensTheTabsOneByOne) {
    Testing::TempDir tmp;
    // These eight commands are answers 0 to 7, read by fixed index below.
    std::vector<std::string> script = {"state", "advance 100", "state", LevelUpButton, "ui", "state", Continue, "state"};
    // Then plain play: move on after each sub-level, level up whenever the panel allows.
    for (int i = 0; i < 120; ++i)
        for (const char* c : {"advance 15", NextSubLevel, LevelUpButton, Continue, ContinueCenter}) script.push_back(c);
    // The closing four commands are read by counting back from the end, so the length of the play
    // loop can change without touching those checks.
    script.insert(script.end(), {"state", "click Canvas/TopBar/CoinsView/PlusButton", "state", "log"});
    auto run = ConsoleRun::Play(tmp / "data", script, "");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto& start = run.Answers[0]["state"];
    EXPECT_FALSE(start["companyPanel"]["canLevelUp"]);
    EXPECT_EQ(start["settings"]["termsAccepted"], true);
    for (const char* id : {"lumberjacks", "upgrades", "map", "shop"}) {
        ASSERT_NE(Tab(start, id), nullptr) << id;
        EXPECT_FALSE((*Tab(start, id))["enabled"]) << id;
    }
    EXPECT_EQ((*Tab(start, "lumberjacks"))["lockText"], "Level 2");
    EXPECT_EQ((*Tab(start, "map"))["lockText"], "Complete 1-3");

    const auto& ready = run.Answers[2]["state"];
    EXPECT_TRUE(ready["companyPanel"]["canLevelUp"]) << ready["company"].dump();
    // Taken after the level-up click and before Continue, while the window is still open.
    const auto& ui = run.Answers[4];
    EXPECT_TRUE(HasText(ui, "Canvas/CompanyLevelUpWindow/Frame/ReachedLevelText", "Reached level 2")) << ui.dump();
    EXPECT_TRUE(HasText(ui, "Canvas/CompanyLevelUpWindow/Frame/UnlockSubtitleText",
                        "Worker list unlocked!\nSee your crew and level them up."));
    const auto& before = run.Answers[5]["state"];
    EXPECT_EQ(WindowKinds(before), std::vector<std::string>{"CompanyLevelUpWindow"});
    // Only the Continue click lies between answers 5 and 7, with no time advanced, so the rise in
    // coins and gems comes from that click and not from work done meanwhile.
    const auto& after = run.Answers[7]["state"];
    EXPECT_TRUE(run.Answers[6].value("ok", false)) << run.Answers[6].dump();
    EXPECT_EQ(after["company"]["level"], 2);
    EXPECT_EQ(after["company"]["xp"], 0);
    EXPECT_GT(after["coins"].get<double>(), before["coins"].get<double>());
    EXPECT_GT(after["gems"].get<double>(), before["gems"].get<double>());
    EXPECT_TRUE(WindowKinds(after).empty());
    EXPECT_TRUE((*Tab(after, "lumberjacks"))["enabled"]);
    EXPECT_FALSE((*Tab(after, "upgrades"))["enabled"]);

    // With 8 + 120 * 5 + 4 = 612 answers this is number 608, the state right after the play loop.
    const auto& late = run.Answers[run.Answers.size() - 4]["state"];
    ASSERT_GE(late["company"]["level"].get<int>(), 5) << late["company"].dump();
    for (const char* id : {"lumberjacks", "upgrades", "map", "shop"}) EXPECT_TRUE((*Tab(late, id))["enabled"]) << id;
    // The state after the click on the coin counter's plus button, which is expected to open the
    // shop tab.
    const auto& shop = run.Answers[run.Answers.size() - 2]["state"];
    EXPECT_TRUE((*Tab(shop, "shop"))["selected"]) << shop["tabs"].dump();
}

TEST(ShellE2E, TabsToggleAndKeepTheirWindow) {
    Testing::TempDir tmp;
    std::vector<std::string> script;
    // Half an hour of play with Bob alone reaches company level 5 (the shop).
    for (int i = 0; i < 120; ++i)
        for (const char* c : {"advance 15", NextSubLevel, LevelUpButton, Continue, ContinueCenter}) script.push_back(c);
    script.insert(script.end(),
                  {"click Canvas/TabBar/UpgradesTab", "state", "click Canvas/TabBar/ShopTab", "state", "click Canvas/TabBar/ShopTab",
                   "state", "click Canvas/TabBar/MapTab", "advance 0.1", "click Canvas/TabContent/MapWindow/CloseButton", "state",
                   "click Canvas/TabBar/MapTab", "ui"});
    auto run = ConsoleRun::Play(tmp / "data", script, "");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    // The last twelve commands are answers n - 12 to n - 1: each click is followed by the state
    // that shows its effect, so the upgrades click is n - 12 and its state n - 11.
    const size_t n = run.Answers.size();
    // Returns every selected tab, so comparing with a single id also proves that opening one tab
    // deselected the other.
    auto selected = [&](size_t answer) {
        std::vector<std::string> ids;
        for (const auto& t : run.Answers[answer]["state"]["tabs"])
            if (t["selected"]) ids.push_back(t["id"]);
        return ids;
    };
    // Stops here if the play fell short of level 5, since the tab checks below would then fail for
    // a reason of their own.
    ASSERT_GE(run.Answers[n - 11]["state"]["company"]["level"].get<int>(), 5);
    EXPECT_EQ(selected(n - 11), std::vector<std::string>{"upgrades"});
    EXPECT_EQ(selected(n - 9), std::vector<std::string>{"shop"});
    EXPECT_TRUE(selected(n - 7).empty());  // a second click closes the open tab
    EXPECT_TRUE(run.Answers[n - 4].value("ok", false)) << run.Answers[n - 4].dump();
    EXPECT_TRUE(selected(n - 3).empty());  // its own close button deselects it
    // Read from the last answer, after the map was closed by its own button and its tab clicked
    // again; it stays false if the widget is not listed.
    bool mapShown = false;
    for (const auto& w : run.Answers[n - 1]["widgets"])
        if (w["path"] == "Canvas/TabContent/MapWindow/Header/LevelNameText") mapShown = !w["text"].get<std::string>().empty();
    EXPECT_TRUE(mapShown);
    // Tab windows are made once and only shown and hidden: never through the window manager.
    EXPECT_TRUE(WindowKinds(run.Answers[n - 3]["state"]).empty());
}

TEST(ShellE2E, AFirstStartWaitsForTheTermsAndARestartRemembersTheSettings) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // Terms are left open so that the script itself meets the window and accepts it at answer 4.
    auto first = ConsoleRun::Play(data,
                                  {"advance 1", "state", "advance 5", "state", "click Canvas/TermsOfUseWindow/Frame/AcceptButton",
                                   "advance 1", "state", "click Canvas/TopBar/SettingsButton", "ui",
                                   "click Canvas/SettingsWindow/Frame/MusicButton", "state", "ui"},
                                  "", ConsoleRun::Terms::LeaveOpen);
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    const auto& waiting = first.Answers[1]["state"];
    EXPECT_EQ(WindowKinds(waiting), std::vector<std::string>{"TermsOfUseWindow"});
    EXPECT_EQ(waiting["timeScale"], 0.0);
    EXPECT_EQ(waiting["settings"]["termsAccepted"], false);
    const double stopped = waiting["gameTime"];
    EXPECT_LT(stopped, 0.2);  // a few frames in
    // Five seconds were advanced between answers 1 and 3, yet game time must not have moved.
    EXPECT_DOUBLE_EQ(first.Answers[3]["state"]["gameTime"].get<double>(), stopped);
    EXPECT_TRUE(first.Answers[4].value("ok", false)) << first.Answers[4].dump();
    const auto& playing = first.Answers[6]["state"];
    EXPECT_EQ(playing["timeScale"], 1.0);
    // One second advanced after accepting must add one second of game time, counted from where it
    // stood: a stop at 0.1 should give about 1.1.
    EXPECT_NEAR(playing["gameTime"].get<double>(), stopped + 1, 0.05);
    EXPECT_TRUE(HasText(first.Answers[8], "Canvas/SettingsWindow/Frame/MusicButton/Label", "On"));
    EXPECT_EQ(first.Answers[10]["state"]["settings"]["music"], false);
    EXPECT_TRUE(HasText(first.Answers[11], "Canvas/SettingsWindow/Frame/MusicButton/Label", "Off"));

    // The same data folder is used again, and the terms are left open once more, so an accepted
    // state can only come from what the first run stored.
    auto second = ConsoleRun::Play(data, {"advance 1", "state"}, "", ConsoleRun::Terms::LeaveOpen);
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    const auto& again = second.Answers[1]["state"];
    EXPECT_TRUE(WindowKinds(again).empty());
    EXPECT_EQ(again["timeScale"], 1.0);
    EXPECT_EQ(again["settings"]["music"], false);
    // Never touched in the first run, so it shows that switching the music off left the other
    // sound setting alone.
    EXPECT_EQ(again["settings"]["sfx"], true);
    EXPECT_EQ(again["settings"]["termsAccepted"], true);
}
