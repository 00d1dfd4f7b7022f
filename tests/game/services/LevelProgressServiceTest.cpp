/*
 * Checks how level and sub-level states follow from the sets of completed ids, and how they are
 * announced, saved and loaded. TestMap builds a small linked map, SaveText puts chosen ids into
 * the service, and Describe turns all states into one line for comparison. The service needs its
 * map list before it is enabled or loaded. The fixture records the ids from both change streams in
 * one list, so the tests can check the order across levels and sub-levels.
 */
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using Data::MapLevel;
using Data::MapLevelsList;
using Data::MapSubLevel;
using Services::LevelProgress::LevelProgressService;
using Services::LevelProgress::LevelProgressState;

namespace {

// A linked map of levels "L1".. with sub-levels "1-1".. of the given counts.
struct TestMap {
    // Each new entry is linked from its predecessor before it is appended, while back() still is
    // that predecessor. Sub-levels are linked only within their level, so reaching 2-1 from 1-4
    // has to go through ParentLevel and NextLevel.
    explicit TestMap(const std::vector<int>& subCounts) {
        for (size_t l = 0; l < subCounts.size(); ++l) {
            auto& level = *levels.emplace_back(std::make_unique<MapLevel>());
            level.Id = "L" + std::to_string(l + 1);
            level.Index = int(l);
            if (l > 0) List.Levels.back()->NextLevel = &level;
            List.Levels.push_back(&level);
            for (int s = 0; s < subCounts[l]; ++s) {
                auto& sub = *subs.emplace_back(std::make_unique<MapSubLevel>());
                sub.Id = std::to_string(l + 1) + "-" + std::to_string(s + 1);
                sub.Index = s;
                sub.ParentLevel = &level;
                if (s > 0) level.SubLevels.back()->NextSubLevel = &sub;
                level.SubLevels.push_back(&sub);
            }
        }
    }
    // Level and Sub take the 1-based numbers used in the ids, so Sub(2, 1) is "2-1". A number
    // outside the map throws from at().
    MapLevel& Level(int number) { return *List.Levels.at(number - 1); }
    MapSubLevel& Sub(int level, int sub) { return *Level(level).SubLevels.at(sub - 1); }

    MapLevelsList List;
    // These vectors own the entries, while List and the links hold plain pointers. The unique_ptrs
    // keep each entry at a fixed address when a vector grows.
    std::vector<std::unique_ptr<MapLevel>> levels;
    std::vector<std::unique_ptr<MapSubLevel>> subs;
};

char Letter(LevelProgressState s) {
    switch (s) {
        case LevelProgressState::Locked: return 'L';
        case LevelProgressState::InProgress: return 'I';
        case LevelProgressState::Completed: return 'C';
    }
    // Reached only by a value outside the enum; the '?' then makes the comparison fail visibly.
    return '?';
}

// Every state in one line: per level its own letter, ':' and its sub-levels' letters.
std::string Describe(const TestMap& map, const LevelProgressService& service) {
    std::string out;
    for (const MapLevel* level : map.List.Levels) {
        if (!out.empty()) out += ' ';
        out += Letter(service.GetLevelProgressState(*level));
        out += ':';
        for (const MapSubLevel* sub : level->SubLevels) out += Letter(service.GetSubLevelProgressState(*sub));
    }
    return out;
}

std::string SaveText(const std::vector<std::string>& levels, const std::vector<std::string>& subs) {
    // Levels come first and sub-levels second; two lists of the same type can be swapped without a
    // compile error.
    return Engine::RecordToJson(Services::LevelProgress::LevelProgressServiceData{levels, subs});
}

struct LevelProgressFixture : ::testing::Test {
    // The three levels have different sizes, so each one is recognisable in the described line.
    TestMap map{{4, 3, 2}};
    LevelProgressService service;
    std::vector<std::string> announced;
    // Declared last and so destroyed first: the subscriptions end while the service and the list
    // their callbacks write to still exist.
    Engine::Rx::CompositeDisposable subscriptions;

    void SetUp() override {
        service.SetMapLevelsList(&map.List);
        // Enabling before subscribing keeps the opening of the first sub-level out of the
        // announced list.
        service.Enable();
        service.LevelProgressChanged()
            .Subscribe([this](const MapLevel* l) { announced.push_back(l->Id); })
            .AddTo(subscriptions);
        service.SubLevelProgressChanged()
            .Subscribe([this](const MapSubLevel* s) { announced.push_back(s->Id); })
            .AddTo(subscriptions);
    }
};

}  // namespace

TEST_F(LevelProgressFixture, EnablingWithNothingCompletedOpensTheFirstSubLevel) {
    EXPECT_EQ(Describe(map, service), "I:ILLL L:LLL L:LL");
}

// One input and the line Describe must give for it. Name becomes the test's suffix, so it must be
// unique and contain only characters that are valid in a test name.
struct RecalculationCase {
    const char* Name;
    std::vector<std::string> CompletedLevels;
    std::vector<std::string> CompletedSubLevels;
    const char* Expected;
};

class LevelProgressRecalculation : public ::testing::TestWithParam<RecalculationCase> {};

TEST_P(LevelProgressRecalculation, DerivesStatesFromTheCompletedSets) {
    const auto& c = GetParam();
    TestMap map({4, 3, 2});
    LevelProgressService service;
    service.SetMapLevelsList(&map.List);
    // Enable is not called here, so loading the text alone has to work out the states.
    service.SetStringValue(SaveText(c.CompletedLevels, c.CompletedSubLevels));
    EXPECT_EQ(Describe(map, service), c.Expected);
}

// The first sub-level not completed in the open level is in progress and later ones stay locked
// unless completed: with 1-1 and 1-2 done, level 1 reads CCIL. Only the first level not completed
// opens, so L2 done early leaves L1 in progress and L3 locked.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelProgressRecalculation,
    ::testing::Values(
        RecalculationCase{"MidLevel", {}, {"1-1", "1-2"}, "I:CCIL L:LLL L:LL"},
        // A level's state follows only the level set, never its sub-levels.
        RecalculationCase{"AllSubsButLevelNotInSet", {}, {"1-1", "1-2", "1-3", "1-4"}, "I:CCCC L:LLL L:LL"},
        RecalculationCase{"LaterSubLevelCompletedEarly", {}, {"1-1", "2-2"}, "I:CILL L:LCL L:LL"},
        RecalculationCase{"LevelDoneOpensNext", {"L1"}, {"1-1", "1-2", "1-3", "1-4"}, "C:CCCC I:ILL L:LL"},
        RecalculationCase{"CompletedLevelCompletesItsSubs", {"L1"}, {}, "C:CCCC I:ILL L:LL"},
        RecalculationCase{"LaterLevelInSetWhileEarlierOpen", {"L2"}, {}, "I:ILLL C:CCC L:LL"},
        RecalculationCase{"Everything", {"L1", "L2", "L3"}, {}, "C:CCCC C:CCC C:CC"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelProgressFixture, CompletingASubLevelOpensTheNextOneAndAnnouncesBoth) {
    service.CompleteSubLevel(map.Sub(1, 1));
    // The newly opened sub-level is announced before the completed one.
    EXPECT_EQ(announced, (std::vector<std::string>{"1-2", "1-1"}));
    EXPECT_EQ(Describe(map, service), "I:CILL L:LLL L:LL");
}

TEST_F(LevelProgressFixture, CompletingALevelsLastSubLevelOpensTheNextLevelInOrder) {
    for (int s = 1; s <= 3; ++s) service.CompleteSubLevel(map.Sub(1, s));
    // Drops the announcements of the first three completions, so that the list holds only what the
    // fourth one causes.
    announced.clear();
    service.CompleteSubLevel(map.Sub(1, 4));
    // What opens comes before what completes: first the next level's first sub-level, then that
    // level, then the finished level and its last sub-level.
    EXPECT_EQ(announced, (std::vector<std::string>{"2-1", "L2", "L1", "1-4"}));
    EXPECT_EQ(Describe(map, service), "C:CCCC I:ILL L:LL");
}

TEST_F(LevelProgressFixture, CompletingTheMapsLastSubLevelOpensNothing) {
    // Loading announces nothing, which is why the list needs no clearing before the completion
    // below.
    service.SetStringValue(SaveText({"L1", "L2"}, {"3-1"}));
    ASSERT_EQ(Describe(map, service), "C:CCCC C:CCC I:CI");
    service.CompleteSubLevel(map.Sub(3, 2));
    EXPECT_TRUE(map.Sub(3, 2).IsLast());
    EXPECT_EQ(announced, (std::vector<std::string>{"L3", "3-2"}));
    EXPECT_EQ(Describe(map, service), "C:CCCC C:CCC C:CC");
}

TEST_F(LevelProgressFixture, LastCompletedSubLevelIsTheEndOfTheRunFromTheStart) {
    // With 1-1 still open the run is empty, and the answer is null rather than a first entry.
    EXPECT_EQ(service.GetLastCompletedSublevel(), nullptr);
    for (int s = 1; s <= 3; ++s) service.CompleteSubLevel(map.Sub(1, s));
    EXPECT_EQ(service.GetLastCompletedSublevel(), &map.Sub(1, 3));
    // The walk crosses into the next level.
    service.CompleteSubLevel(map.Sub(1, 4));
    service.CompleteSubLevel(map.Sub(2, 1));
    EXPECT_EQ(service.GetLastCompletedSublevel(), &map.Sub(2, 1));
    // A gap ends the run even when later sub-levels are done.
    service.SetStringValue(SaveText({}, {"1-1", "1-2", "2-1"}));
    // 1-3 is missing, so the run stops at 1-2 although 2-1 is completed.
    EXPECT_EQ(service.GetLastCompletedSublevel(), &map.Sub(1, 2));
    // No sub-level ids are given, yet the run reaches 3-2, because a completed level counts all of
    // its sub-levels as completed.
    service.SetStringValue(SaveText({"L1", "L2", "L3"}, {}));
    EXPECT_EQ(service.GetLastCompletedSublevel(), &map.Sub(3, 2));
}

TEST_F(LevelProgressFixture, SaveTextRoundTripsAndKeepsIdsOutsideTheMap) {
    EXPECT_EQ(service.GetKey(), "LevelProgressService");
    // Ids the map does not know change no state, but they must still be in the text written later.
    service.SetStringValue(SaveText({"OldChapter"}, {"old-sub"}));
    EXPECT_EQ(Describe(map, service), "I:ILLL L:LLL L:LL");
    for (int s = 1; s <= 4; ++s) service.CompleteSubLevel(map.Sub(1, s));
    service.CompleteSubLevel(map.Sub(2, 1));

    std::string text = service.GetStringValue();
    Engine::Json saved = Engine::ParseJson(text);
    ASSERT_TRUE(saved.is_object());
    auto levels = saved.at("CompletedLevelIds").get<std::vector<std::string>>();
    auto subs = saved.at("CompletedSubLevelIds").get<std::vector<std::string>>();
    // Compared as sets, because the order of the ids in the text is not part of what is checked
    // here.
    EXPECT_EQ(std::set<std::string>(levels.begin(), levels.end()), (std::set<std::string>{"L1", "OldChapter"}));
    EXPECT_EQ(std::set<std::string>(subs.begin(), subs.end()),
              (std::set<std::string>{"1-1", "1-2", "1-3", "1-4", "2-1", "old-sub"}));

    LevelProgressService loaded;
    loaded.SetMapLevelsList(&map.List);
    loaded.Enable();
    loaded.SetStringValue(text);
    EXPECT_EQ(Describe(map, loaded), "C:CCCC I:CIL L:LL");
    // Loading and saving again must give the same text, including the order of the ids and the two
    // unknown ones.
    EXPECT_EQ(loaded.GetStringValue(), text);
}

TEST_F(LevelProgressFixture, MissingMembersReadAsEmptyAndBadTextChangesNothing) {
    service.SetStringValue(R"({"CompletedSubLevelIds":["1-1"]})");
    EXPECT_EQ(Describe(map, service), "I:CILL L:LLL L:LL");
    // The inputs fail at different depths: no text, no JSON, a root that is not an object, a
    // member that is not a list, and a list with an element that is not a string. After each, the
    // state from the earlier good load must remain.
    for (const char* bad : {"", "not json", "[]", R"({"CompletedLevelIds":5})", R"({"CompletedSubLevelIds":[1]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(service.SetStringValue(bad), Engine::JsonError);
        EXPECT_EQ(Describe(map, service), "I:CILL L:LLL L:LL");
    }
}

TEST_F(LevelProgressFixture, ResetForgetsAllProgress) {
    service.SetStringValue(SaveText({"L1"}, {"2-1"}));
    service.ResetToDefaultValue();
    EXPECT_EQ(Describe(map, service), "I:ILLL L:LLL L:LL");
    // Both sides are parsed, so spacing in the text does not matter.
    EXPECT_EQ(Engine::ParseJson(service.GetStringValue()),
              Engine::ParseJson(R"({"CompletedLevelIds":[],"CompletedSubLevelIds":[],"UnrewardedSubLevelId":""})"));
}

TEST_F(LevelProgressFixture, AskingAboutAnEntryOutsideTheMapLogsAndAnswersLocked) {
    Engine::ScopedLogCapture capture;
    MapLevel strangerLevel;
    strangerLevel.Id = "elsewhere";
    MapSubLevel strangerSub;
    strangerSub.Id = "elsewhere-1";
    EXPECT_EQ(service.GetLevelProgressState(strangerLevel), LevelProgressState::Locked);
    EXPECT_EQ(service.GetSubLevelProgressState(strangerSub), LevelProgressState::Locked);
    // The quotes are part of the search: without them the message about elsewhere-1 would also
    // satisfy the check for elsewhere.
    EXPECT_TRUE(capture.Sink.Contains(Engine::LogLevel::Error, "\"elsewhere\""));
    EXPECT_TRUE(capture.Sink.Contains(Engine::LogLevel::Error, "\"elsewhere-1\""));
}

TEST(LevelProgressState, NamesAreTheEnumNames) {
    using Services::LevelProgress::ToString;
    // Compares the characters; EXPECT_EQ on two C strings would compare pointers.
    EXPECT_STREQ(ToString(LevelProgressState::Locked), "Locked");
    EXPECT_STREQ(ToString(LevelProgressState::InProgress), "InProgress");
    EXPECT_STREQ(ToString(LevelProgressState::Completed), "Completed");
}
