/*
 * Runs scripts of console commands in separate game processes that share one temporary data
 * folder, and checks what the save carries from one run to the next. Most tests play and save,
 * then edit the file or limit its size, start again and compare answers, log text and files on
 * disk. An answer is found by the position of its command in the script, so inserting a command
 * shifts the indexes used in the checks after it.
 */
#include "e2e/ConsoleRun.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using Testing::ConsoleRun;

namespace {
constexpr const char* NextButton = "Canvas/LevelCompletedWindow/NextButton";
constexpr const char* SaveFile = "timbercrew.save";

// Gives bare file names, not paths, in whatever order the directory is walked. Callers join the
// name to the folder again and check that there is exactly one before they use index 0.
std::vector<std::string> DamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path().filename());
    return out;
}

// The save container's entry `key`, parsed.
Engine::Json Entry(const std::filesystem::path& folder, const std::string& key, const std::string& file = SaveFile) {
    // Each value in the container is itself a JSON text stored as a string, so a second parse is
    // needed to reach its fields. The first match wins, and an absent key gives JSON null.
    auto root = Engine::Json::parse(Testing::ReadFile(folder / file));
    for (auto& item : root["Items"])
        if (item["Key"] == key) return Engine::Json::parse(item["Value"].get<std::string>());
    return nullptr;
}

// `value` must already be serialized, because it is stored as a string and not as a nested object.
// An unknown key adds nothing, though the file is still rewritten.
void SetEntry(const std::filesystem::path& folder, const std::string& key, const std::string& value) {
    auto root = Engine::Json::parse(Testing::ReadFile(folder / SaveFile));
    for (auto& item : root["Items"])
        if (item["Key"] == key) item["Value"] = value;
    Testing::WriteFile(folder / SaveFile, root.dump());
}
}  // namespace

// Quitting with the level-completed window open keeps the reward for the next start.
TEST(SaveTrustE2E, AnUntakenCompletionRewardIsOfferedAgainAtTheNextStart) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    auto first = ConsoleRun::Play(data, {"advance 300", "state", "quit"});
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    const auto& done = *first.LastState();
    ASSERT_FALSE(done["windows"].empty()) << "the sub-level was not completed in 300 s";
    ASSERT_EQ(done["windows"][0]["kind"], "LevelCompletedWindow");

    // The answers are 0 advance, 1 state, 2 click, 3 advance, 4 state: `reopened` is the game
    // before the click and the last state is the game after it.
    auto second = ConsoleRun::Play(data, {"advance 2", "state", std::string("click ") + NextButton, "advance 3", "state"});
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    const auto& reopened = second.Answers[1]["state"];
    EXPECT_EQ(reopened["subLevel"]["id"], "c1-s1");
    ASSERT_FALSE(reopened["windows"].empty());
    EXPECT_EQ(reopened["windows"][0]["kind"], "LevelCompletedWindow");
    EXPECT_TRUE(second.Answers[2].value("ok", false)) << second.Answers[2].dump();
    const auto& paid = *second.LastState();
    EXPECT_EQ(paid["subLevel"]["id"], "c1-s2");
    // Measured from just before the click to three seconds after it, so the exact 50 coins and 2
    // gems also require that nothing else is earned or spent in that time.
    EXPECT_DOUBLE_EQ(paid["coins"].get<double>() - reopened["coins"].get<double>(), 50);
    EXPECT_DOUBLE_EQ(paid["gems"].get<double>() - reopened["gems"].get<double>(), 2);

    // Taken once: the next start goes on with the next sub-level and pays nothing more.
    auto third = ConsoleRun::Play(data, {"advance 2", "state"});
    const auto& after = *third.LastState();
    EXPECT_EQ(after["subLevel"]["id"], "c1-s2");
    EXPECT_TRUE(after["windows"].empty());
    EXPECT_GE(after["coins"].get<double>(), paid["coins"].get<double>());
}

// A full disk: the console's save says so, and the files of the last good save stay.
TEST(SaveTrustE2E, AFailedSaveAnswersAnErrorAndKeepsThePreviousFiles) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // The second save is there so that a .bak1 exists beside the save: both files are compared
    // after the failed save.
    ASSERT_EQ(ConsoleRun::Play(data, {"advance 2", "save", "save"}).ExitCode, 0);
    const std::string before = Testing::ReadFile(data / SaveFile);
    const std::string backup = Testing::ReadFile(data / (std::string(SaveFile) + ".bak1"));
    // Writes past 1 KiB fail with EFBIG, as on a full disk; the signal is ignored so the write reports it.
    auto run = ConsoleRun::Play(data, {"advance 2", "save"}, "--dev", ConsoleRun::Terms::Accept,
                                "trap '' XFSZ; ulimit -f 1; exec ");
    ASSERT_EQ(run.Answers.size(), 2u) << run.Stderr;
    // The default is the value that fails the check, so an answer without an `ok` field cannot
    // pass as a refusal.
    EXPECT_FALSE(run.Answers[1].value("ok", true)) << run.Answers[1].dump();
    EXPECT_NE(run.Answers[1].value("error", "").find(SaveFile), std::string::npos) << run.Answers[1].dump();
    EXPECT_EQ(Testing::ReadFile(data / SaveFile), before);
    EXPECT_EQ(Testing::ReadFile(data / (std::string(SaveFile) + ".bak1")), backup);
}

// One record gets damage that can be repaired and another gets damage that cannot, so a single run
// shows both outcomes. With a crew of 3, the repaired worker and the untouched one remain and the
// state lists 2.
TEST(SaveTrustE2E, OneBadWorkerRecordCostsOnlyThatWorkerAndTheOriginalIsKept) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    ASSERT_EQ(ConsoleRun::Play(data, {"advance 1", "give coins 5000", "hire 0", "hire 0", "save"}).ExitCode, 0);
    auto workforce = Entry(data, "lumberjacks_data");
    const size_t crew = workforce["ActiveLumberjacks"].size();
    ASSERT_GE(crew, 2u);
    workforce["ActiveLumberjacks"][0].erase("Rarity");               // repaired: Common
    workforce["ActiveLumberjacks"][1]["Level"] = "very high";        // dropped
    SetEntry(data, "lumberjacks_data", workforce.dump());
    const std::string edited = Testing::ReadFile(data / SaveFile);

    auto run = ConsoleRun::Play(data, {"advance 1", "state", "log", "save"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto& state = run.Answers[1]["state"];
    EXPECT_EQ(state["workers"]["active"].size(), crew - 1);
    EXPECT_NE(run.LogText().find("no rarity, made Common"), std::string::npos) << run.LogText();
    EXPECT_NE(run.LogText().find("dropped ActiveLumberjacks[1]"), std::string::npos) << run.LogText();
    auto copies = DamagedCopies(data);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Testing::ReadFile(data / copies[0]), edited);
    EXPECT_EQ(Entry(data, "lumberjacks_data")["ActiveLumberjacks"].size(), crew - 1);
}

TEST(SaveTrustE2E, TheClockMovesWithinAHundredYearsAndTimestampsPast2038Survive) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    // A hundred years of 365.25 days is 3155760000 seconds, so the third command asks for one
    // second too many, after two huge jumps in either direction. The later 500000000 carries the
    // clock past 2147483647 if it stood above 1647483647 before.
    auto run = ConsoleRun::Play(data, {"clock -1e18", "clock +1e308", "clock +3155760001", "advance 1", "state",
                                       "clock +500000000", "advance 2", "state", "log", "quit"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(run.Answers[i].value("ok", true)) << run.Answers[i].dump();
        EXPECT_NE(run.Answers[i].value("error", "").find("100 years"), std::string::npos) << run.Answers[i].dump();
    }
    EXPECT_TRUE(run.Answers[5].value("ok", false)) << run.Answers[5].dump();
    // Sixteen years on the hire list refreshes, and its time no longer fits 32 bits.
    const auto& late = run.Answers[7]["state"];
    EXPECT_GT(late["lastShopUpdate"].get<double>(), 2147483647.0);
    EXPECT_TRUE(run.Answers[8].contains("dropped"));
    EXPECT_EQ(Entry(data, "lumberjacks_data")["LastShopUpdateTimestamp"].get<double>(),
              late["lastShopUpdate"].get<double>());
}

// A save that lost what the game needs is damaged: the text is kept aside, the log says so,
// and what is missing comes from the newest backup that has it, so autosaves never spread a
// lost game over every backup.
TEST(SaveTrustE2E, AMissingOrEmptyEntryComesFromTheBackupAndAnUnknownOnlySaveIsDamaged) {
    struct Case {
        std::string Name;
        std::function<void(const std::filesystem::path&)> Damage;
        std::string Logged;
    };
    // The first case loses every known entry, so the whole backup is loaded; the other two lose
    // one entry, so only that one is borrowed. An empty object parses without error, yet it has to
    // count as missing.
    const std::vector<Case> cases = {
        {"no known entry",
         [](const std::filesystem::path& d) { Testing::WriteFile(d / SaveFile, R"({"Items":[{"Key":"zzz","Value":"1"}]})"); },
         "Loaded the backup"},
        {"coins deleted",
         [](const std::filesystem::path& d) {
             auto root = Engine::Json::parse(Testing::ReadFile(d / SaveFile));
             auto& items = root["Items"];
             // The index steps back with the erase because the next item slides into the freed
             // place. Erasing at 0 wraps the unsigned index to its maximum, and the loop's
             // increment brings it back to 0.
             for (size_t i = 0; i < items.size(); ++i)
                 if (items[i]["Key"] == "coins") items.erase(i--);
             Testing::WriteFile(d / SaveFile, root.dump());
         },
         "Entry \"coins\" was taken from the backup"},
        {"workers empty", [](const std::filesystem::path& d) { SetEntry(d, "lumberjacks_data", "{}"); },
         "Entry \"lumberjacks_data\" was taken from the backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TempDir tmp;
        auto data = tmp / "data";
        // Two saves: the backup holds the played game too.
        auto first = ConsoleRun::Play(data, {"advance 1", "give coins 5000", "hire 0", "state", "save", "save"});
        ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
        const auto& played = *first.LastState();
        const double coins = played["coins"].get<double>();
        const size_t crew = played["workers"]["active"].size();
        ASSERT_GE(crew, 2u);
        c.Damage(data);
        const std::string damaged = Testing::ReadFile(data / SaveFile);

        // Four saves are one more than the three backups read below, so a loss that got into the
        // saved game would have had time to spread to them.
        auto run = ConsoleRun::Play(data, {"advance 1", "state", "log", "save", "save", "save", "save"});
        ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
        const auto& state = run.Answers[1]["state"];
        EXPECT_DOUBLE_EQ(state["coins"].get<double>(), coins);
        EXPECT_EQ(state["workers"]["active"].size(), crew);
        EXPECT_NE(run.LogText().find(c.Logged), std::string::npos) << run.LogText();
        auto copies = DamagedCopies(data);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(Testing::ReadFile(data / copies[0]), damaged);
        // Every backup holds the game, not the loss.
        for (const char* backup : {".bak1", ".bak2", ".bak3"}) {
            const std::string file = SaveFile + std::string(backup);
            EXPECT_GE(Entry(data, "coins", file).value("Amount", -1.0), coins) << backup;
            EXPECT_EQ(Entry(data, "lumberjacks_data", file)["ActiveLumberjacks"].size(), crew) << backup;
        }
    }
}

// The save at quit is the last one: when it fails, the answer and the exit say so.
TEST(SaveTrustE2E, AQuitWhoseSaveFailedAnswersAnErrorAndExitsWithOne) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    ASSERT_EQ(ConsoleRun::Play(data, {"advance 2", "save"}).ExitCode, 0);
    auto ok = ConsoleRun::Play(data, {"advance 1", "quit"});
    EXPECT_EQ(ok.ExitCode, 0) << ok.Stderr;
    ASSERT_EQ(ok.Answers.size(), 2u);
    EXPECT_TRUE(ok.Answers[1].value("ok", false)) << ok.Answers[1].dump();

    // An ignored signal stays ignored across exec and the size limit is inherited, so the game
    // itself sees its write fail instead of being killed by the signal. Without the trap there
    // could be no answer to check.
    auto full = ConsoleRun::Play(data, {"advance 1", "quit"}, "--dev", ConsoleRun::Terms::Accept,
                                 "trap '' XFSZ; ulimit -f 1; exec ");
    ASSERT_EQ(full.Answers.size(), 2u) << full.Stderr;
    EXPECT_FALSE(full.Answers[1].value("ok", true)) << full.Answers[1].dump();
    EXPECT_NE(full.Answers[1].value("error", "").find("the save at quit failed"), std::string::npos)
        << full.Answers[1].dump();
    EXPECT_EQ(full.ExitCode, 1);  // its standard error is past the same file size limit

    // The end of a script quits the same way.
    auto ended = ConsoleRun::Play(data, {"advance 1"}, "--dev", ConsoleRun::Terms::Accept,
                                  "trap '' XFSZ; ulimit -f 1; exec ");
    EXPECT_EQ(ended.ExitCode, 1) << ended.Stderr;
}
