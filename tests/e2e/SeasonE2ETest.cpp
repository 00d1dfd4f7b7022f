// A new season from the all-levels-completed window, through the console: the map and the
// company start over, gems stay, the bonus shows in the top bar and lasts across a restart.
#include "e2e/ConsoleRun.h"
#include "e2e/FinishedMapSave.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using Testing::ConsoleRun;
using Testing::ReadAllText;

// The save with the finished map is made first, then one script reads the state on both sides of
// the button press, and a second process reads it again from disk.
TEST(SeasonE2E, TheNewSeasonButtonStartsTheMapAgainWithTheBonusAndKeepsTheGems) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    const Testing::FinishedMap map = Testing::WriteFinishedMapSave(tmp / "probe", data);
    ASSERT_TRUE(map.Error.empty()) << map.Error;
    const auto levelFile = data / (map.LastSubLevel + ".json");

    // Answers 3 and 6 are the states before and after the click at 4, and 7 is the interface. The
    // grants give the reset something to act on: the 5000 coins must fall to 0 while the 40 added
    // gems stay.
    auto run = ConsoleRun::Play(data, {"give coins 5000", "give gems 40", "advance 3", "state",
                                       "click Canvas/AllLevelsCompletedWindow/NewSeasonButton", "advance 3", "state", "ui",
                                       "save"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const Engine::Json& before = run.Answers[3]["state"];
    ASSERT_FALSE(before["windows"].empty());
    ASSERT_EQ(before["windows"][0]["kind"], "AllLevelsCompletedWindow");
    EXPECT_EQ(before["season"]["number"], 1);
    ASSERT_TRUE(run.Answers[4].value("ok", false)) << run.Answers[4].dump();

    const Engine::Json& after = run.Answers[6]["state"];
    EXPECT_EQ(after["season"]["number"], 2);
    EXPECT_DOUBLE_EQ(after["season"]["incomeMultiplier"].get<double>(), 1.25);
    EXPECT_EQ(after["subLevel"]["id"], map.FirstSubLevel);
    for (auto& l : after["map"]["levels"])
        for (auto& s : l["subLevels"]) EXPECT_NE(s["state"], "Completed") << s["id"];
    // Read three seconds after the click, so zero also means that the new season has earned
    // nothing yet.
    EXPECT_DOUBLE_EQ(after["coins"].get<double>(), 0);
    // Compared with the state before the click rather than with 40, because the prepared save may
    // hold gems of its own.
    EXPECT_DOUBLE_EQ(after["gems"].get<double>(), before["gems"].get<double>());
    EXPECT_EQ(after["company"]["level"], 1);
    EXPECT_FALSE(std::filesystem::exists(levelFile)) << "the finished sub-level would open finished next season";
    EXPECT_NE(after["chest"]["state"], "Open") << "the chests start over with the map";
    // The bonus in the top bar.
    EXPECT_NE(run.Answers[7].dump().find("Season 2 x1.25"), std::string::npos);

    // Saved: a restart is still in the second season.
    EXPECT_NE(ReadAllText(data / "timbercrew.save").find(R"("Key":"Season")"), std::string::npos);
    // A new process has only the data folder to go on, so the season and its multiplier must come
    // from disk.
    auto again = ConsoleRun::Play(data, {"advance 1", "state"});
    ASSERT_EQ(again.ExitCode, 0) << again.Stderr;
    ASSERT_TRUE(again.LastState());
    EXPECT_EQ((*again.LastState())["season"]["number"], 2);
    EXPECT_DOUBLE_EQ((*again.LastState())["season"]["incomeMultiplier"].get<double>(), 1.25);
}
