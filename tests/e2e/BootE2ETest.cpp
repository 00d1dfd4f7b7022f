/*
 * Starts the game headless on a new, a fully completed and a damaged save, and feeds its console
 * malformed commands. The save file in the data folder is the state that links one run to the
 * next: a test either lets a first run write it or writes it itself before calling Play. What
 * happened is then read from the state and log answers and from the files left in the folder.
 */
#include "e2e/ConsoleRun.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using Testing::ConsoleRun;

namespace {
// rfind with position 0 can match only at the start of the name, so this is a prefix test and
// whatever follows "damaged-" is free.
bool HasDamagedCopy(const std::filesystem::path& dir) {
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("timbercrew.save.damaged-", 0) == 0) return true;
    return false;
}
}  // namespace

TEST(BootE2E, FirstRunOpensTheFirstSubLevelAndSavesThenASecondRunLoads) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    auto first = ConsoleRun::Play(data, {"advance 1", "state", "log", "advance 30", "log"});
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    ASSERT_EQ(first.Answers.size(), 5u);
    for (auto& a : first.Answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();

    const auto& state = first.Answers[1]["state"];
    ASSERT_TRUE(state["subLevel"].is_object()) << state.dump();
    const auto& levels = state["map"]["levels"];
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(state["subLevel"]["id"], levels[0]["subLevels"][0]["id"]);
    EXPECT_EQ(levels[0]["state"], "InProgress");
    EXPECT_EQ(levels[0]["subLevels"][0]["state"], "InProgress");
    EXPECT_EQ(levels[0]["subLevels"][1]["state"], "Locked");
    std::vector<std::string> scenes = state["scenes"];
    // The whole list is compared, so an extra scene or another order fails too.
    EXPECT_EQ(scenes, (std::vector<std::string>{"SharedUI", "SharedLevelLogic", state["subLevel"]["scene"]}));

    // The spelling has to stay as the game logs it. In the second run the same text must be
    // absent, and there a differing spelling would pass without testing anything.
    std::string firstLog = first.Answers[2].dump();
    EXPECT_NE(firstLog.find("Load was unsuccesfull, this might be because no save file was created previously"),
              std::string::npos);
    // The script has no save command, so the message and the file come from the game's own saving.
    EXPECT_NE(first.Answers[4].dump().find("Saving data to persistent storage"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(data / "timbercrew.save"));

    auto second = ConsoleRun::Play(data, {"advance 1", "log"});
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    std::string secondLog = second.LogText();
    EXPECT_EQ(secondLog.find("Load was unsuccesfull"), std::string::npos) << secondLog;
    EXPECT_NE(secondLog.find("Loading data from"), std::string::npos);
}

TEST(BootE2E, EverySubLevelCompletedOpensTheLastSubLevelOfTheLastChapter) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // Learn the map from a first run, then write a save that completes all of it.
    auto probe = ConsoleRun::Play(data, {"state"});
    ASSERT_EQ(probe.ExitCode, 0) << probe.Stderr;
    const auto& levels = probe.Answers[0]["state"]["map"]["levels"];
    Engine::Json record = {{"CompletedLevelIds", Engine::Json::array()}, {"CompletedSubLevelIds", Engine::Json::array()}};
    std::string lastSub;
    for (auto& l : levels) {
        record["CompletedLevelIds"].push_back(l["id"]);
        for (auto& s : l["subLevels"]) {
            record["CompletedSubLevelIds"].push_back(s["id"]);
            // Overwritten on each pass, so it ends as the last sub-level of the last chapter.
            lastSub = s["id"];
        }
    }
    Engine::Json save = {{"Items", {{{"Key", "LevelProgressService"}, {"Value", record.dump()}}}}};
    // This replaces the save of the probe run, including its accepted terms, so Play presses
    // Accept again.
    Testing::WriteFile(data / "timbercrew.save", save.dump());

    auto run = ConsoleRun::Play(data, {"advance 1", "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto* state = run.LastState();
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["subLevel"]["id"], lastSub);
    for (auto& l : (*state)["map"]["levels"]) EXPECT_EQ(l["state"], "Completed");
}

TEST(BootE2E, DamagedSaveIsKeptAndTheGameStarts) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    std::filesystem::create_directories(data);
    // The text breaks off inside a key, so it cannot be parsed as JSON. No run has made the folder
    // yet, which is why it is created first.
    Testing::WriteFile(data / "timbercrew.save", "{\"Items\":[{\"Key\":\"LevelProg");
    auto run = ConsoleRun::Play(data, {"advance 1", "state", "log", "save"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    ASSERT_TRUE(run.LastState());
    EXPECT_TRUE((*run.LastState())["subLevel"].is_object());
    EXPECT_TRUE(HasDamagedCopy(data));
    EXPECT_NE(run.LogText().find("timbercrew.save.damaged-"), std::string::npos) << run.LogText();
    EXPECT_TRUE(std::filesystem::exists(data / "timbercrew.save"));
}

TEST(BootE2E, ConsoleRejectsBadCommandsWithClearErrors) {
    Testing::TempDir tmp;
    // The first six are wrong in different ways: an unknown word, a missing number, a negative
    // one, one beyond the range of a double (about 1.8e308), a clock value without a sign, and an
    // unknown focus argument.
    auto run = ConsoleRun::Play(tmp / "data", {"dance", "advance", "advance -3", "advance 1e400", "clock 5", "focus maybe",
                                               "# a comment", "", "advance 0.5"});
    // Bad commands must not end the run: the exit code stays 0 and the last advance still works.
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    // One answer a line: the comment and the blank line are answered as skipped.
    ASSERT_EQ(run.Answers.size(), 9u);
    for (size_t i = 0; i < 6; ++i) {
        // The default is true, so an answer with no "ok" at all fails as well.
        EXPECT_FALSE(run.Answers[i].value("ok", true)) << run.Answers[i].dump();
        EXPECT_FALSE(run.Answers[i].value("error", "").empty());
    }
    for (size_t i = 6; i < 8; ++i) EXPECT_TRUE(run.Answers[i].value("skipped", false)) << run.Answers[i].dump();
    EXPECT_TRUE(run.Answers[8].value("ok", false));
}
