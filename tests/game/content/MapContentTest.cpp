/*
 * Checks the loader that turns map JSON into linked level and sub-level assets, first on a small
 * two-chapter map, then on broken copies of it, and last on the shipped map.json. The small map is
 * changed in memory, dumped to text and parsed again, so good and broken maps take the same path
 * through ContentFile and LoadMap into a fresh AssetRegistry. Broken maps must raise a
 * ContentError that names the place and the rule, and must leave the registry as it was. The
 * shipped map is also held to pacing rules and handed to LevelProgressService to see which parts
 * start open.
 */
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/MapContent.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

using Content::ContentError;
using Content::ContentFile;
using Engine::Json;

namespace {

// Two chapters: a with sub-levels a-1, a-2 (a-2 has a chest), b with b-1.
Json SmallMap() {
    // Each call parses a new copy, so a test may damage its map without affecting another. Rewards
    // differ between the sub-levels, so a value read from the wrong entry shows up. Optional
    // members are left out of some entries on purpose for the checks below: a-1 has no treasure
    // and b-1 has no review flags.
    return Engine::ParseJson(R"({
      "levels": [
        { "id": "a", "name": "Alder Run", "flagSprite": "flag_a", "subLevels": [
          { "id": "a-1", "name": "First", "scene": "SubLevel_a-1", "passiveIncomePerSecond": 0.05,
            "completeReward": { "coins": 50, "gems": 2, "adBonusCoins": 40 },
            "showCustomReviewDialogOnFinish": true },
          { "id": "a-2", "name": "Second", "scene": "SubLevel_a-2", "passiveIncomePerSecond": 0.1,
            "completeReward": { "coins": 100, "gems": 3, "adBonusCoins": 80 },
            "treasure": { "coins": 500, "adBonusCoins": 250, "gems": 7 },
            "showNativeReviewDialogOnFinish": true } ] },
        { "id": "b", "name": "Beech Hill", "flagSprite": "flag_b", "subLevels": [
          { "id": "b-1", "name": "Third", "scene": "SubLevel_b-1", "passiveIncomePerSecond": 0.2,
            "completeReward": { "coins": 200, "gems": 4, "adBonusCoins": 160 } } ] }
      ]
    })");
}

// The returned list lives in assets, so the registry must outlive the reference. The ContentFile
// is local and is gone on return, which means the tests read only what the loader stored in the
// assets.
Data::MapLevelsList& Load(const Json& json, Engine::AssetRegistry& assets) {
    ContentFile file = ContentFile::FromText("map.json", Engine::DumpJson(json));
    return Content::LoadMap(file.Root(), assets);
}

}  // namespace

TEST(MapContent, LinksLevelsAndSubLevelsFromTheListOrder) {
    Engine::AssetRegistry assets;
    Data::MapLevelsList& map = Load(SmallMap(), assets);
    EXPECT_EQ(assets.Find<Data::MapLevelsList>("MapLevelsList"), &map);
    ASSERT_EQ(map.Levels.size(), 2u);
    Data::MapLevel& a = *map.Levels[0];
    Data::MapLevel& b = *map.Levels[1];
    ASSERT_EQ(a.SubLevels.size(), 2u);
    ASSERT_EQ(b.SubLevels.size(), 1u);
    Data::MapSubLevel& a1 = *a.SubLevels[0];
    Data::MapSubLevel& a2 = *a.SubLevels[1];
    Data::MapSubLevel& b1 = *b.SubLevels[0];

    EXPECT_EQ(assets.Find<Data::MapLevel>("a"), &a);
    EXPECT_EQ(assets.Find<Data::MapSubLevel>("b-1"), &b1);
    EXPECT_EQ(a.Name, "Alder Run");
    EXPECT_EQ(a.FlagSprite, "flag_a");

    EXPECT_EQ(a.Index, 0);
    EXPECT_EQ(b.Index, 1);
    // Chapters are chained in list order, and the end of the chain is a null pointer, not a wrap
    // back to the first chapter.
    EXPECT_EQ(a.NextLevel, &b);
    EXPECT_EQ(b.NextLevel, nullptr);

    // Index counts from 0 and starts again in each chapter, so b-1 gets 0 although two sub-levels
    // come before it.
    EXPECT_EQ((std::vector<int>{a1.Index, a2.Index, b1.Index}), (std::vector<int>{0, 1, 0}));
    // GlobalIndex counts from 1 and runs on across chapters: a has 1 and 2, so b-1 gets 3.
    EXPECT_EQ((std::vector<int>{a1.GlobalIndex, a2.GlobalIndex, b1.GlobalIndex}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a1.ParentLevel, &a);
    EXPECT_EQ(b1.ParentLevel, &b);
    EXPECT_EQ(a1.NextSubLevel, &a2);
    EXPECT_EQ(a2.NextSubLevel, nullptr);
    // NextSubLevel stops at the chapter's end, so null there does not mean the map is over. a-2
    // has no next sub-level but is not last, because chapter b follows; b-1 is last in both
    // senses.
    EXPECT_FALSE(a2.IsLast());
    EXPECT_TRUE(b1.IsLast());

    EXPECT_EQ(a2.SceneName, "SubLevel_a-2");
    EXPECT_FLOAT_EQ(a2.PassiveIncomePerSecond, 0.1f);
    EXPECT_FLOAT_EQ(a2.NormalCurrencyCompleteReward, 100);
    EXPECT_FLOAT_EQ(a2.PremiumCurrencyCompleteReward, 3);
    EXPECT_FLOAT_EQ(a2.AdNormalCurrencyBonusReward, 80);
    // HasReward has no member of its own in the JSON. It is true for a-2, which has a treasure
    // object, and false for a-1, which has none. Writing hasReward in the file is an error, as the
    // MisspelledMember case shows.
    EXPECT_TRUE(a2.HasReward);
    EXPECT_FLOAT_EQ(a2.NormalCurrencyTreasureReward, 500);
    EXPECT_FLOAT_EQ(a2.NormalCurrencyAdBonusTreasureReward, 250);
    EXPECT_FLOAT_EQ(a2.PremiumCurrencyTreasureReward, 7);
    EXPECT_FALSE(a1.HasReward);
    EXPECT_TRUE(a1.ShowCustomReviewDialogOnFinish);
    // A review flag that is left out reads as false; a-1 sets just the custom one and a-2 just the
    // native one.
    EXPECT_FALSE(a1.ShowNativeReviewDialogOnFinish);
    EXPECT_TRUE(a2.ShowNativeReviewDialogOnFinish);
    EXPECT_FALSE(b1.ShowCustomReviewDialogOnFinish);
}

// One way to damage the small map, with the error it must cause. Break edits the parsed JSON in
// place before it is dumped and loaded.
struct MapErrorCase {
    const char* Name;
    std::function<void(Json&)> Break;
    const char* Path;      // where the message must point
    const char* Expected;  // what it must say was expected
};

class MapContentErrors : public ::testing::TestWithParam<MapErrorCase> {};

TEST_P(MapContentErrors, RejectsBrokenMapAndCreatesNoAsset) {
    const auto& c = GetParam();
    Json json = SmallMap();
    c.Break(json);
    Engine::AssetRegistry assets;
    // This asset gives the IdOfAnotherAsset case a name to collide with. It also makes the
    // expected count 1, so a loader that emptied the registry on failure would be caught too.
    assets.Create<Engine::DataAsset>("Taken");
    try {
        Load(json, assets);
        // FAIL returns from the test at once, so the count check at the end is reached only after
        // a ContentError.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("map.json: "), std::string::npos) << message;
        // The colon after the path pins its end. For $.levels[0].subLevels[0], a message about
        // $.levels[0].subLevels[0].scene does not match, so an error reported one step too deep
        // fails.
        EXPECT_NE(message.find(std::string(c.Path) + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
    // Only Taken may remain. Some cases break the second chapter, so the loader must not leave
    // assets behind from a first chapter that was valid.
    EXPECT_EQ(assets.Count(), 1u);
}

// Indexes count from 0: SUB(0, 1) is a-2 and SUB(1, 0) is b-1. The macro uses the name json
// directly, so the lambdas below must call their parameter json.
#define SUB(l, s) json["levels"][l]["subLevels"][s]
// Levels and sub-levels share one set of ids, which also may not match an asset in the registry or
// MapLevelsList, the name the loader gives its own list. A missing member is reported at the
// object that should hold it, since the member has no path; a bad value is reported at its own
// path. The last lambda makes Name part of the test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapContentErrors,
    ::testing::Values(
        MapErrorCase{"DuplicateSubLevelId", [](Json& json) { SUB(1, 0)["id"] = "a-1"; },
                     "$.levels[1].subLevels[0].id",
                     "no other level or sub-level uses (\"a-1\" is also at $.levels[0].subLevels[0].id)"},
        MapErrorCase{"SubLevelIdEqualsLevelId", [](Json& json) { SUB(1, 0)["id"] = "a"; },
                     "$.levels[1].subLevels[0].id", "no other level or sub-level"},
        MapErrorCase{"UnsafeId", [](Json& json) { SUB(0, 1)["id"] = "../x"; }, "$.levels[0].subLevels[1].id",
                     "letters, digits"},
        MapErrorCase{"EmptyId", [](Json& json) { json["levels"][0]["id"] = ""; }, "$.levels[0].id", "letters, digits"},
        MapErrorCase{"IdOfAnotherAsset", [](Json& json) { SUB(0, 0)["id"] = "Taken"; },
                     "$.levels[0].subLevels[0].id", "not the name of another data asset"},
        MapErrorCase{"IdOfTheListAsset", [](Json& json) { json["levels"][1]["id"] = "MapLevelsList"; },
                     "$.levels[1].id", "not the name of another data asset"},
        MapErrorCase{"EmptyChapter", [](Json& json) { json["levels"][1]["subLevels"] = Json::array(); },
                     "$.levels[1].subLevels", "at least one sub-level"},
        MapErrorCase{"NoChapters", [](Json& json) { json["levels"] = Json::array(); }, "$.levels",
                     "at least one level"},
        MapErrorCase{"DuplicateScene", [](Json& json) { SUB(1, 0)["scene"] = "SubLevel_a-2"; },
                     "$.levels[1].subLevels[0].scene", "a scene name no other sub-level uses"},
        MapErrorCase{"EmptyScene", [](Json& json) { SUB(0, 0)["scene"] = ""; }, "$.levels[0].subLevels[0].scene",
                     "a non-empty string"},
        MapErrorCase{"MissingScene", [](Json& json) { SUB(0, 0).erase("scene"); }, "$.levels[0].subLevels[0]",
                     "missing member \"scene\""},
        MapErrorCase{"NegativeReward", [](Json& json) { SUB(0, 0)["completeReward"]["coins"] = -5; },
                     "$.levels[0].subLevels[0].completeReward.coins", "a number from 0 to 1e12"},
        MapErrorCase{"HugeIncome", [](Json& json) { SUB(0, 0)["passiveIncomePerSecond"] = 1e300; },
                     "$.levels[0].subLevels[0].passiveIncomePerSecond", "a number from 0 to 1e12"},
        MapErrorCase{"TreasureMissingGems", [](Json& json) { SUB(0, 1)["treasure"].erase("gems"); },
                     "$.levels[0].subLevels[1].treasure", "missing member \"gems\""},
        MapErrorCase{"WrongType", [](Json& json) { SUB(0, 0)["showCustomReviewDialogOnFinish"] = "yes"; },
                     "$.levels[0].subLevels[0].showCustomReviewDialogOnFinish", "a boolean"},
        MapErrorCase{"MisspelledMember", [](Json& json) { SUB(0, 0)["hasReward"] = true; },
                     "$.levels[0].subLevels[0].hasReward", "one of the known members"},
        MapErrorCase{"UnsafeFlagSprite", [](Json& json) { json["levels"][0]["flagSprite"] = "/etc/x"; },
                     "$.levels[0].flagSprite", "letters, digits"},
        MapErrorCase{"LevelsNotAList", [](Json& json) { json["levels"] = Json::object(); }, "$.levels", "an array"},
        MapErrorCase{"RootNotAnObject", [](Json& json) { json = Json::array(); }, "$", "an object"}),
    [](const auto& info) { return std::string(info.param.Name); });
#undef SUB

TEST(MapContent, ShippedMapLoadsAndOpensAtItsFirstSubLevel) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "map.json");
    Data::MapLevelsList& map = Content::LoadMap(file.Root(), assets);

    ASSERT_GE(map.Levels.size(), 6u);
    // The global index starts at 1 and is not reset per chapter, so the loop also proves that
    // numbering has no gap where chapters meet.
    int expectedGlobal = 1, chests = 0, customReviews = 0, nativeReviews = 0;
    const Data::MapSubLevel* last = nullptr;
    for (const Data::MapLevel* level : map.Levels) {
        EXPECT_GE(level->SubLevels.size(), 4u) << level->Id;
        EXPECT_LE(level->SubLevels.size(), 5u) << level->Id;
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            EXPECT_EQ(sub->GlobalIndex, expectedGlobal++);
            EXPECT_EQ(sub->SceneName, "SubLevel_" + sub->Id);
            EXPECT_GT(sub->NormalCurrencyCompleteReward, 0) << sub->Id;
            // The first sub-level has nothing to be compared with. After that, coins and income
            // may stay level but not fall, even from the end of one chapter to the start of the
            // next.
            if (last) {
                EXPECT_GE(sub->NormalCurrencyCompleteReward, last->NormalCurrencyCompleteReward) << sub->Id;
                EXPECT_GE(sub->PassiveIncomePerSecond, last->PassiveIncomePerSecond) << sub->Id;
            }
            // The flags are bools, so each adds 0 or 1 and the sums are counts.
            chests += sub->HasReward;
            customReviews += sub->ShowCustomReviewDialogOnFinish;
            nativeReviews += sub->ShowNativeReviewDialogOnFinish;
            last = sub;
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->IsLast());
    EXPECT_GE(chests, 2);
    EXPECT_EQ(customReviews, 1);
    EXPECT_EQ(nativeReviews, 1);
    // The map's first sub-level can never be the last completed one, so no chest there.
    EXPECT_FALSE(map.Levels[0]->SubLevels[0]->HasReward);

    // No sub-level has been completed in this new service, so only the first sub-level is in
    // progress; its neighbour and the second chapter are locked. The list is set before Enable,
    // and map must stay alive while the service uses it.
    Services::LevelProgress::LevelProgressService progress;
    progress.SetMapLevelsList(&map);
    progress.Enable();
    using Services::LevelProgress::LevelProgressState;
    EXPECT_EQ(progress.GetSubLevelProgressState(*map.Levels[0]->SubLevels[0]), LevelProgressState::InProgress);
    EXPECT_EQ(progress.GetSubLevelProgressState(*map.Levels[0]->SubLevels[1]), LevelProgressState::Locked);
    EXPECT_EQ(progress.GetLevelProgressState(*map.Levels[1]), LevelProgressState::Locked);
}
