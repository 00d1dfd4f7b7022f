/*
 * Checks the loader that turns the worker tables into one experience asset and four attribute
 * assets. Small tables with easy numbers prove that values land in the right asset and that the
 * lookups by level count correctly. Broken copies must be refused with the exact path and rule,
 * leaving the registry unchanged. The shipped workers.json is then held to limits on its early
 * pace and on how far the attributes go.
 */
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/WorkersContent.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using Content::ContentError;
using Content::ContentFile;
using Engine::Json;
using Gameplay::Model::LumberjackRarity;

namespace {

Json SmallTables() {
    // The highest maxLevel is 4, so the level tables need three entries, one for each step from 1
    // to 4. They have exactly three, which lets a case below make them too short by raising one
    // maximum to 5. The repeated 10 shows that equal neighbours are allowed.
    return Engine::ParseJson(R"({
      "experience": {
        "xpPerChopFinishedMultiplier": 0.25, "xpPerTruncateFinishedMultiplier": 0.75,
        "xpPerCarryFinishedMultiplier": 2,
        "maxLevel": { "Common": 2, "Uncommon": 3, "Rare": 3, "Epic": 4, "Legendary": 4 },
        "experiencePerLevel": [ 10, 10, 30 ],
        "pricesOfLevelUp": [ 5, 7.5, 12 ]
      },
      "attributes": {
        "chopPower": { "units": "", "effectBase": 1, "effectPerLevel": 0.5, "pointPrices": [ 1, 2 ] },
        "chopSpeed": { "units": "x", "effectBase": 1, "effectPerLevel": 0.1, "pointPrices": [ 1 ] },
        "walkSpeed": { "units": " m/s", "effectBase": 3.5, "effectPerLevel": 0, "pointPrices": [ 2, 2, 2 ] },
        "carrySpeed": { "units": " m/s", "effectBase": 2.5, "effectPerLevel": 0.25, "pointPrices": [ 1 ] }
      }
    })");
}

Content::WorkerTables Load(const Json& json, Engine::AssetRegistry& assets) {
    ContentFile file = ContentFile::FromText("workers.json", Engine::DumpJson(json));
    return Content::LoadWorkerTables(file.Root(), assets);
}

}  // namespace

TEST(WorkersContent, FillsTheExperienceAndTheFourAttributeAssets) {
    Engine::AssetRegistry assets;
    Content::WorkerTables t = Load(SmallTables(), assets);
    // One experience asset and four attributes. The count is asserted first, so a missing or extra
    // asset stops the test before the pointers are used.
    ASSERT_EQ(assets.Count(), 5u);
    EXPECT_EQ(assets.Find<Data::ExperienceData>("ExperienceData"), t.Experience);
    EXPECT_EQ(assets.Find<Data::AttributeData>("ChopPowerAttribute"), t.ChopPower);
    EXPECT_EQ(assets.Find<Data::AttributeData>("ChopSpeedAttribute"), t.ChopSpeed);
    EXPECT_EQ(assets.Find<Data::AttributeData>("WalkSpeedAttribute"), t.WalkSpeed);
    EXPECT_EQ(assets.Find<Data::AttributeData>("CarrySpeedAttribute"), t.CarrySpeed);

    const Data::ExperienceData& xp = *t.Experience;
    EXPECT_FLOAT_EQ(xp.XpPerChopFinishedMultiplier, 0.25f);
    EXPECT_FLOAT_EQ(xp.XpPerTruncateFinishedMultiplier, 0.75f);
    EXPECT_FLOAT_EQ(xp.XpPerCarryFinishedMultiplier, 2);
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Common), 2);
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Epic), 4);
    // Levels start at 1 and the table at 0, so level 3 reads the third entry, 30. In the same way,
    // the price at level 2 is the second entry, 7.5.
    EXPECT_EQ(xp.GetXpForNextLevel(3), 30);
    EXPECT_DOUBLE_EQ(xp.GetPriceForNextLevel(2), 7.5);

    EXPECT_EQ(t.WalkSpeed->Units, " m/s");
    // The effect is the base plus the step times the level: 2.5 + 2 * 0.25 = 3.0. Level 2 lies
    // beyond the single point price of carrySpeed, so GetEffect is not capped at MaxLevel.
    EXPECT_FLOAT_EQ(t.CarrySpeed->GetEffect(2), 3.0f);
    // An attribute's top level is its number of point prices, here three.
    EXPECT_EQ(t.WalkSpeed->MaxLevel(), 3);
    // The points invested are the sum of the prices paid so far: 1 + 2 = 3 for level 2.
    EXPECT_EQ(t.ChopPower->GetInvestedAttributePoints(2), 3);
}

// One edit to the valid tables, with the path and text its error must contain.
struct WorkersErrorCase {
    const char* Name;
    std::function<void(Json&)> Break;
    const char* Path;
    const char* Expected;
};

class WorkersContentErrors : public ::testing::TestWithParam<WorkersErrorCase> {};

TEST_P(WorkersContentErrors, RejectsBrokenTablesAndCreatesNoAsset) {
    const auto& c = GetParam();
    Json json = SmallTables();
    c.Break(json);
    Engine::AssetRegistry assets;
    // An unrelated asset that must survive the failed load; it makes the expected count 1 instead
    // of 0.
    assets.Create<Engine::DataAsset>("Other");
    try {
        Load(json, assets);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // File name, path and colons are matched as one string, so an error at a parent or a child
        // of the expected path fails.
        EXPECT_NE(message.find("workers.json: " + std::string(c.Path) + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
    EXPECT_EQ(assets.Count(), 1u);
}

// Both macros expect a variable called json, which is why the lambdas below name their parameter
// so. They are undefined again after the list.
#define XP json["experience"]
#define ATTR json["attributes"]
// Experience and price tables may repeat a value but not fall, so 9 after 10 is refused, as is 4
// after 5. Raising Legendary to 5 calls for four entries where there are three, and the error is
// placed on the table, not on maxLevel. An effect base must be above 0, while a step of 0 is fine,
// as walkSpeed has in the valid tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkersContentErrors,
    ::testing::Values(
        WorkersErrorCase{"FallingXp", [](Json& json) { XP["experiencePerLevel"][2] = 9; },
                         "$.experience.experiencePerLevel[2]", "no smaller than the one before (10)"},
        WorkersErrorCase{"ZeroXp", [](Json& json) { XP["experiencePerLevel"][0] = 0; },
                         "$.experience.experiencePerLevel[0]", "an integer from 1 to 2147483647"},
        WorkersErrorCase{"FallingPrice", [](Json& json) { XP["pricesOfLevelUp"][1] = 4; },
                         "$.experience.pricesOfLevelUp[1]", "no smaller than the one before"},
        WorkersErrorCase{"NegativePrice", [](Json& json) { XP["pricesOfLevelUp"][0] = -1; },
                         "$.experience.pricesOfLevelUp[0]", "a number from 0 to"},
        WorkersErrorCase{"TableShorterThanMaxLevel", [](Json& json) { XP["maxLevel"]["Legendary"] = 5; },
                         "$.experience.experiencePerLevel",
                         "at least 4 entries, one per level below the highest maximum level 5 (it has 3)"},
        WorkersErrorCase{"EmptyXpTable", [](Json& json) { XP["experiencePerLevel"] = Json::array(); },
                         "$.experience.experiencePerLevel", "at least one entry"},
        WorkersErrorCase{"ZeroMaxLevel", [](Json& json) { XP["maxLevel"]["Rare"] = 0; },
                         "$.experience.maxLevel.Rare", "an integer from 1 to 10000"},
        WorkersErrorCase{"MissingRarity", [](Json& json) { XP["maxLevel"].erase("Epic"); },
                         "$.experience.maxLevel", "missing member \"Epic\""},
        WorkersErrorCase{"ZeroEffectBase", [](Json& json) { ATTR["walkSpeed"]["effectBase"] = 0; },
                         "$.attributes.walkSpeed.effectBase", "a number above 0 to 1000"},
        WorkersErrorCase{"NegativeEffectStep", [](Json& json) { ATTR["chopSpeed"]["effectPerLevel"] = -0.1; },
                         "$.attributes.chopSpeed.effectPerLevel", "a number from 0 to 1000"},
        WorkersErrorCase{"NoPointPrices", [](Json& json) { ATTR["carrySpeed"]["pointPrices"] = Json::array(); },
                         "$.attributes.carrySpeed.pointPrices", "at least one entry"},
        WorkersErrorCase{"MarkupInUnits", [](Json& json) { ATTR["chopSpeed"]["units"] = "<b>x"; },
                         "$.attributes.chopSpeed.units", "without '<', '>'"},
        WorkersErrorCase{"MissingAttribute", [](Json& json) { ATTR.erase("chopPower"); }, "$.attributes",
                         "missing member \"chopPower\""},
        WorkersErrorCase{"MisspelledMember", [](Json& json) { XP["xpPerChopMultiplier"] = 1; },
                         "$.experience.xpPerChopMultiplier", "one of the known members"}),
    [](const auto& info) { return std::string(info.param.Name); });
#undef XP
#undef ATTR

TEST(WorkersContent, RefusesToReplaceAnExistingTableAsset) {
    Engine::AssetRegistry assets;
    // The asset in the way is a plain DataAsset, so a clash of names is enough; its type need not
    // match. The other four tables must not be created either.
    assets.Create<Engine::DataAsset>("WalkSpeedAttribute");
    EXPECT_THROW(Load(SmallTables(), assets), ContentError);
    EXPECT_EQ(assets.Count(), 1u);
}

TEST(WorkersContent, ShippedTablesLoadWithTheIntendedPace) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "workers.json");
    Content::WorkerTables t = Content::LoadWorkerTables(file.Root(), assets);

    // Level 0 is an attribute without upgrades, so these lines check the base effects.
    EXPECT_FLOAT_EQ(t.WalkSpeed->GetEffect(0), 3.5f);
    // A worker carrying a load must start out slower than one walking without it.
    EXPECT_LT(t.CarrySpeed->GetEffect(0), t.WalkSpeed->GetEffect(0));
    EXPECT_FLOAT_EQ(t.ChopPower->GetEffect(0), 1.0f);  // a first tree of 4 to 6 health: 4 to 6 hits
    // The exclusive worker starts with 35 in every attribute; those levels must be real ones.
    for (const Data::AttributeData* a : {t.ChopPower, t.ChopSpeed, t.WalkSpeed, t.CarrySpeed})
        EXPECT_GE(a->MaxLevel(), 35) << a->Name();
    // The first level-up of the starting worker comes after a handful of trees and is cheap.
    EXPECT_LE(t.Experience->GetXpForNextLevel(1), 100);
    EXPECT_LE(t.Experience->GetPriceForNextLevel(1), 20);
}
