/*
 * Checks company upgrades from their number tables to the content file that defines them. The
 * generator turns a few parameters into a table, an attribute reads its effect, price and required
 * company level from such tables by its current level, and the list works out whether any upgrade
 * deserves a notification. The content loader joins these parts by creating attributes and the
 * list in the asset registry, where the currency, the company model and the flag variable must
 * exist beforehand. Levels start at 1 while tables start at index 0, which matters when reading
 * the expected values.
 */
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "game/content/ContentReader.h"
#include "game/content/UpgradesContent.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttributeGenerator.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/companyattributes/CompanyUpgradesFlagChecker.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/variables/BoolVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Services::CompanyAttributes;
using Gameplay::Model::CompanyModel;
using Korvel::Variables::BoolVariable;

// --- generator ---

TEST(CompanyAttributeGenerator, RunsTheFormulaInSinglePrecisionAfterTheFixedValues) {
    CompanyAttributeGeneratorData data;
    // These take the first two entries as they are; the formula fills the rest, counting its index
    // from the start of the table and not from the end of the fixed values.
    data.FixedFirstLevels = {10, 25};
    data.Base = 40;
    data.PerLevelLinear = 5;
    data.PerLevelGeometric = 1.1f;
    data.Count = 4;
    std::vector<double> table;
    CompanyAttributeGenerator::GenerateData(data, table);
    // The float results, not the double ones (51.21 and 56.331 are not floats).
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0], 10.0);
    EXPECT_EQ(table[1], 25.0);
    // Index 2: 40 + 5 x 2 + 1.1^2 = 51.21. Index 3 below: 40 + 15 + 1.331 = 56.331.
    EXPECT_EQ(table[2], double(51.21f));
    EXPECT_EQ(table[3], double(56.331f));
    // Fails if the formula is ever run in double precision, which would change the tables
    // slightly.
    EXPECT_NE(table[2], 51.21);
}

// The count is a minimum here: four fixed values with a count of 2 give four entries and nothing
// from the formula.
TEST(CompanyAttributeGenerator, FixedValuesBeyondTheCountAreAllKept) {
    CompanyAttributeGeneratorData data;
    data.FixedFirstLevels = {1, 2, 3, 4};
    data.Base = 100;
    data.Count = 2;
    std::vector<double> table{99, 99, 99, 99, 99, 99};  // emptied first
    CompanyAttributeGenerator::GenerateData(data, table);
    EXPECT_EQ(table, (std::vector<double>{1, 2, 3, 4}));
}

TEST(CompanyAttributeGenerator, WithoutAGeometricTermItIsAStraightLine) {
    // A factor of zero or less leaves the geometric term out altogether. Otherwise 0^0 = 1 would
    // lift the first entry from 3 to 4, and -2 would make the values jump up and down.
    for (float geometric : {0.0f, -2.0f}) {
        SCOPED_TRACE(geometric);
        CompanyAttributeGeneratorData data;
        data.Base = 3;
        data.PerLevelLinear = 0.5f;
        data.PerLevelGeometric = geometric;
        data.Count = 4;
        std::vector<double> table;
        CompanyAttributeGenerator::GenerateData(data, table);
        EXPECT_EQ(table, (std::vector<double>{3, 3.5, 4, 4.5}));
    }
}

TEST(CompanyAttributeGenerator, IntegerTablesRoundHalvesToEven) {
    CompanyAttributeGeneratorData data;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    data.FixedFirstLevels = {2.5f, 3.5f, -2.5f, 1e20f};
    data.Base = 0.5f;
    data.PerLevelLinear = 1;
    data.Count = 6;
    std::vector<int> table;
    CompanyAttributeGenerator::GenerateData(data, table);
    // 0.5 + 4 = 4.5 and 0.5 + 5 = 5.5; a value past the int range is clamped.
    EXPECT_EQ(table, (std::vector<int>{2, 4, -2, std::numeric_limits<int>::max(), 4, 6}));
}

// --- attributes ---

TEST(CompanyAttribute, LevelsPastTheTableReadTheLastEntry) {
    // The requested level is turned into an index one lower, and -1 stands for the attribute's
    // current level.
    IntCompanyAttribute attribute;
    attribute.SetEffects({1, 2, 4});
    attribute.SetCompanyLevelNeeded({1, 1, 1});
    attribute.SetPrices({10, 20, 30});
    attribute.Level.SetValue(3);
    // The current level is 3, so this reads the third entry.
    EXPECT_EQ(attribute.GetEffect(-1), 4);
    EXPECT_EQ(attribute.GetEffect(7), 4);
    // Level 2 reads the second entry.
    EXPECT_EQ(attribute.GetEffect(2), 2);
    EXPECT_EQ(attribute.GetPrice(), 30);

    DoubleCompanyAttribute speed;
    speed.SetEffects({1.5, 2.25});
    // A new attribute is at level 1, so -1 reads the first entry.
    EXPECT_EQ(speed.GetEffectFloat(-1), 1.5f);
    EXPECT_EQ(speed.GetEffectFloat(9), 2.25f);
}

TEST(CompanyAttribute, MaxLevelIsTheShorterOfEffectsAndLevelRequirements) {
    DoubleCompanyAttribute attribute;
    attribute.SetEffects(std::vector<double>(10, 1.0));
    attribute.SetCompanyLevelNeeded(std::vector<int>(8, 1));
    // The price table is shorter still, with 3 entries, but it doesn't limit the level.
    attribute.SetPrices(std::vector<int>(3, 1));
    EXPECT_EQ(attribute.MaxLevel(), 8);
}

TEST(CompanyAttribute, TheEffectCountSetsTheLengthOfEveryTable) {
    CompanyAttributeGeneratorData effect, price, levelNeeded;
    // This count of 5 governs; the 200 for prices and the 1 for levels are ignored.
    effect.Count = 5;
    effect.Base = 1;
    price.Count = 200;
    price.Base = 50;
    levelNeeded.Count = 1;
    levelNeeded.Base = 2;
    IntCompanyAttribute attribute;
    // The data must be set before the Generate calls, which build their tables from it.
    attribute.SetGeneratorData(levelNeeded, price, effect);
    attribute.GeneratePrices();
    attribute.GenerateCompanyLevelNeeded();
    attribute.GenerateEffects();
    EXPECT_EQ(attribute.PriceTable().size(), 5u);
    EXPECT_EQ(attribute.CompanyLevelNeededTable().size(), 5u);
    EXPECT_EQ(attribute.EffectTable().size(), 5u);

    // Only more fixed values make a table longer.
    price.FixedFirstLevels = {1, 2, 3, 4, 5, 6, 7};
    // The changed price data is handed over again before the table is built anew.
    attribute.SetGeneratorData(levelNeeded, price, effect);
    attribute.GeneratePrices();
    // Seven fixed values outweigh the effect count of 5, and the formula adds nothing.
    EXPECT_EQ(attribute.PriceTable(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(CompanyAttribute, BuyingPaysThePriceOfTheCurrentLevel) {
    Engine::Runtime rt;
    auto& coins = rt.Assets().Create<Services::Currency>("Coins");
    IntCompanyAttribute attribute;
    attribute.SetEffects({1, 2, 3});
    attribute.SetCompanyLevelNeeded({1, 1, 1});
    attribute.SetPrices({100, 250, 400});

    // Exactly the price of level 1, which is enough to buy.
    coins.Amount.SetValue(100);
    EXPECT_TRUE(attribute.TryBuy(coins));
    EXPECT_EQ(coins.Amount.Value(), 0);
    EXPECT_EQ(attribute.Level.Value(), 2);

    // One coin short of the 250 asked at level 2. A refused purchase must leave both the coins and
    // the level as they were.
    coins.Amount.SetValue(249);
    EXPECT_FALSE(attribute.TryBuy(coins));
    EXPECT_EQ(coins.Amount.Value(), 249);
    EXPECT_EQ(attribute.Level.Value(), 2);
}

TEST(CompanyAttribute, SaveRoundTripUnderItsPersistenceId) {
    IntCompanyAttribute attribute;
    attribute.SetPersistenceId("upgrade_truck_capacity");
    attribute.Level.SetValue(3);
    EXPECT_EQ(attribute.GetKey(), "upgrade_truck_capacity");
    // Only the level is saved; tables and prices are not part of the text.
    EXPECT_EQ(attribute.GetStringValue(), R"({"Level":3})");

    DoubleCompanyAttribute loaded;
    // Text saved by an int attribute loads into a double one, as both share the format.
    loaded.SetStringValue(attribute.GetStringValue());
    EXPECT_EQ(loaded.Level.Value(), 3);
    // Covers text that isn't complete JSON, a level of the wrong type and 3e9, which is past the
    // int range. Each must throw before the level is changed.
    for (const char* bad : {"", "{", R"({"Level":[1]})", R"({"Level":3e9})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(loaded.SetStringValue(bad), Engine::JsonError);
        EXPECT_EQ(loaded.Level.Value(), 3);
    }
    // Rejected text is an error, not a repair, and the valid level 3 needed none. The attribute
    // has no tables yet, so no upper limit applied to it.
    EXPECT_FALSE(loaded.TakeRepaired());
    // A level outside the table is clamped into it, and the load counts as repaired.
    loaded.SetStringValue(R"({"Level":0})");
    EXPECT_EQ(loaded.Level.Value(), 1);
    EXPECT_TRUE(loaded.TakeRepaired());
    // With four effects and four level requirements the highest level is 4, which gives the clamp
    // below its upper bound.
    loaded.SetEffects({1.0, 2.0, 3.0, 4.0});
    loaded.SetCompanyLevelNeeded({1, 1, 1, 1});
    loaded.SetStringValue(R"({"Level":999999})");
    EXPECT_EQ(loaded.Level.Value(), 4);
    EXPECT_TRUE(loaded.TakeRepaired());
    loaded.ResetToDefaultValue();
    EXPECT_EQ(loaded.Level.Value(), 1);
}

// --- notification flag ---

namespace {

// Holds two upgrades and the list that watches them. The assets are created in the order of the
// members, so the list comes after the things it is configured with.
struct FlagFixture : ::testing::Test {
    Engine::Runtime rt;
    Services::Currency& coins = rt.Assets().Create<Services::Currency>("Coins");
    CompanyModel& company = rt.Assets().Create<CompanyModel>("CompanyModel");
    BoolVariable& wasOpened = rt.Assets().Create<BoolVariable>("UpgradesWindowWasOpened");
    IntCompanyAttribute& capacity = rt.Assets().Create<IntCompanyAttribute>("TruckCapacity");
    DoubleCompanyAttribute& speed = rt.Assets().Create<DoubleCompanyAttribute>("TruckSpeed");
    CompanyAttributesList& list = rt.Assets().Create<CompanyAttributesList>("CompanyAttributesList");

    FlagFixture() {
        rt.Assets().EnableAll();
        // Level 1 -> 2 costs 50 and needs company level 3; level 2 is the top.
        capacity.SetEffects({4, 5});
        capacity.SetCompanyLevelNeeded({3, 4});
        capacity.SetPrices({50, 80});
        // Levels 1 and 2 cost 60 and 70; level 3 is the top, so its price of 90 is not reached by
        // a purchase.
        speed.SetEffects({3, 3.5, 4});
        speed.SetCompanyLevelNeeded({3, 3, 3});
        speed.SetPrices({60, 70, 90});
        list.Configure(&wasOpened, {&capacity, &speed}, &coins, &company);
    }
    // The flag holds the outcome of the latest update, so it is worked out again before it is
    // read.
    bool Flag() {
        list.UpdateNotificationIcon();
        return list.AnyAttributeUpgradeable.Value();
    }
};

}  // namespace

TEST_F(FlagFixture, IsOnUntilTheWindowWasOpenedEvenWithoutCoins) {
    // While the window was never opened, the flag is on regardless of coins and levels.
    coins.Amount.SetValue(0);
    EXPECT_TRUE(Flag());
    wasOpened.SetCurrentValue(true);
    EXPECT_FALSE(Flag());
}

TEST_F(FlagFixture, AfterOpeningItNeedsLevelRoomCompanyLevelAndCoins) {
    wasOpened.SetCurrentValue(true);
    coins.Amount.SetValue(1000);
    // Coins are plentiful, so only the company level, one below the required 3, can hold the flag
    // back.
    company.Level.SetValue(2);
    EXPECT_FALSE(Flag()) << "every affordable upgrade needs company level 3";

    company.Level.SetValue(3);
    EXPECT_TRUE(Flag());

    // Too little for speed at 60 but enough for capacity at 50; one affordable upgrade is enough.
    coins.Amount.SetValue(59);
    EXPECT_TRUE(Flag()) << "capacity costs 50";
    coins.Amount.SetValue(49);
    EXPECT_FALSE(Flag());
}

TEST_F(FlagFixture, AnUpgradeAtItsTopLevelNeverTurnsItOn) {
    wasOpened.SetCurrentValue(true);
    company.Level.SetValue(100);
    // Neither coins nor company level stand in the way, which leaves the top level as the only
    // reason for the flag to stay off.
    coins.Amount.SetValue(1e9);
    capacity.Level.SetValue(capacity.MaxLevel());
    speed.Level.SetValue(speed.MaxLevel());
    EXPECT_FALSE(Flag());
    // One level below its top, speed can be bought again, and that alone turns the flag on.
    speed.Level.SetValue(2);
    EXPECT_TRUE(Flag());
}

TEST_F(FlagFixture, CheckerRefreshesTwiceASecondUntilItsObjectGoes) {
    auto& go = rt.CreateObject("checker", &rt.Scenes().KeepAcrossLoadsScene());
    go.AddComponent<CompanyUpgradesFlagChecker>(&list);
    wasOpened.SetCurrentValue(true);
    // Set by hand to a value an update would not give, since the window was opened and there are
    // no coins. The moment it turns false therefore marks the checker's first refresh.
    list.AnyAttributeUpgradeable.SetValue(true);

    // 25 frames are about 0.42 s; with the 10 that follow it is about 0.58 s, so the refresh at
    // half a second lies between the two checks.
    for (int i = 0; i < 25; ++i) rt.Step(1.0 / 60);  // under half a second
    EXPECT_TRUE(list.AnyAttributeUpgradeable.Value());
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60);
    EXPECT_FALSE(list.AnyAttributeUpgradeable.Value());

    rt.Destroy(go);
    // A frame passes so that the destruction is carried out before the conditions change.
    rt.Step(1.0 / 60);
    // A checker still alive would now turn the flag on, and the next full second gives it time to
    // do so.
    wasOpened.SetCurrentValue(false);
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_FALSE(list.AnyAttributeUpgradeable.Value());
}

// --- content ---

namespace {

// A small valid file with one int and one double upgrade. Table lengths follow from maxLevel, so
// no table gives a count of its own. The test of broken files changes one thing at a time in it.
const char* UpgradesText = R"({
  "coins": "Coins", "companyModel": "CompanyModel", "wasOpened": "UpgradesWindowWasOpened",
  "upgrades": [
    { "name": "TruckCapacity", "persistenceId": "upgrade_truck_capacity", "displayName": "Truck capacity",
      "description": "Logs per trip.", "icon": "icon_truck_capacity", "units": "logs", "kind": "int",
      "maxLevel": 3,
      "effect": { "fixedFirstLevels": [4], "base": 4, "perLevelLinear": 1.5, "perLevelGeometric": 0 },
      "price": { "fixedFirstLevels": [], "base": 50, "perLevelLinear": 25, "perLevelGeometric": 0 },
      "levelNeeded": { "fixedFirstLevels": [], "base": 2, "perLevelLinear": 0.5, "perLevelGeometric": 0 } },
    { "name": "TruckSpeed", "persistenceId": "upgrade_truck_speed", "displayName": "Truck speed",
      "description": "", "icon": "icon_truck_speed", "units": "m/s", "kind": "double", "fixedDecimals": true,
      "maxLevel": 2,
      "effect": { "fixedFirstLevels": [], "base": 3, "perLevelLinear": 0.25, "perLevelGeometric": 0 },
      "price": { "fixedFirstLevels": [], "base": 60, "perLevelLinear": 0, "perLevelGeometric": 0 },
      "levelNeeded": { "fixedFirstLevels": [], "base": 2, "perLevelLinear": 0, "perLevelGeometric": 0 } }
  ]
})";

// Prepares the assets that the file refers to by name, because the loader looks them up and
// doesn't create them.
struct UpgradesContentFixture : ::testing::Test {
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();

    UpgradesContentFixture() {
        assets.Create<Services::Currency>("Coins").Configure("coins", 0);
        assets.Create<CompanyModel>("CompanyModel");
        // The key takes part in the check for duplicate persistence ids, so an upgrade can't use
        // it as well.
        assets.Create<BoolVariable>("UpgradesWindowWasOpened").SetPersistenceKey("upgrades_opened");
    }
    // Runs text through the same reader as a file. Broken content leaves as a ContentError, which
    // the caller has to expect.
    CompanyAttributesList& Load(const std::string& text) {
        auto file = Content::ContentFile::FromText("upgrades.json", text);
        return Content::LoadUpgrades(file.Root(), assets);
    }
};

}  // namespace

TEST_F(UpgradesContentFixture, CreatesTheUpgradesWithTheirTablesAndTheList) {
    CompanyAttributesList& list = Load(UpgradesText);
    EXPECT_EQ(assets.Find<CompanyAttributesList>("CompanyAttributesList"), &list);
    auto* capacity = assets.Find<IntCompanyAttribute>("TruckCapacity");
    auto* speed = assets.Find<DoubleCompanyAttribute>("TruckSpeed");
    ASSERT_NE(capacity, nullptr);
    ASSERT_NE(speed, nullptr);
    // The list keeps the order of the file, so capacity comes before speed.
    EXPECT_EQ(list.AllAttributes(), (std::vector<CompanyAttribute<>*>{capacity, speed}));
    EXPECT_EQ(list.WasOpened, assets.Find<BoolVariable>("UpgradesWindowWasOpened"));

    EXPECT_EQ(capacity->GetKey(), "upgrade_truck_capacity");
    EXPECT_EQ(capacity->Name, "Truck capacity");
    EXPECT_EQ(capacity->Units, "logs");
    EXPECT_EQ(capacity->Icon, "icon_truck_capacity");
    // 4, then 4 + 1.5 = 5.5 -> 6 and 4 + 3 = 7.
    EXPECT_EQ(capacity->EffectTable(), (std::vector<int>{4, 6, 7}));
    // 50 + 25 for each further level.
    EXPECT_EQ(capacity->PriceTable(), (std::vector<int>{50, 75, 100}));
    // 2, then 2.5, which rounds to the even 2, then 3.
    EXPECT_EQ(capacity->CompanyLevelNeededTable(), (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(capacity->MaxLevel(), 3);

    EXPECT_TRUE(speed->FixedDecimals);
    // A double table keeps its fractions: 3 + 0.25 = 3.25.
    EXPECT_EQ(speed->EffectTable(), (std::vector<double>{3, 3.25}));
    EXPECT_EQ(speed->MaxLevel(), 2);
}

TEST_F(UpgradesContentFixture, RejectsBrokenFilesWithoutCreatingAnything) {
    // One way to break the valid file. Break edits the parsed JSON, and Message is a piece of the
    // error text that must point to the culprit, often as a path.
    struct Case {
        const char* Label;
        std::function<void(Engine::Json&)> Break;
        const char* Message;
    };
    // Returns a reference, so the edits reach the document itself and not a copy.
    auto first = [](Engine::Json& j) -> Engine::Json& { return j["upgrades"][0]; };
    const Case cases[] = {
        {"missing coins", [](Engine::Json& j) { j["coins"] = "Gold"; }, "Gold"},
        {"missing company", [](Engine::Json& j) { j.erase("companyModel"); }, "companyModel"},
        {"missing flag variable", [](Engine::Json& j) { j["wasOpened"] = "Nope"; }, "Nope"},
        {"no upgrades", [](Engine::Json& j) { j["upgrades"] = Engine::Json::array(); }, "at least one upgrade"},
        {"duplicate name", [&](Engine::Json& j) { j["upgrades"][1]["name"] = "TruckCapacity"; }, "$.upgrades[1].name"},
        {"name of another asset", [&](Engine::Json& j) { first(j)["name"] = "Coins"; }, "$.upgrades[0].name"},
        {"duplicate persistence id",
         [&](Engine::Json& j) { j["upgrades"][1]["persistenceId"] = "upgrade_truck_capacity"; },
         "$.upgrades[1].persistenceId"},
        {"persistence id of a variable", [&](Engine::Json& j) { first(j)["persistenceId"] = "upgrades_opened"; },
         "$.upgrades[0].persistenceId"},
        {"unsafe persistence id", [&](Engine::Json& j) { first(j)["persistenceId"] = "../x"; }, "persistenceId"},
        {"unknown kind", [&](Engine::Json& j) { first(j)["kind"] = "float"; }, "$.upgrades[0].kind"},
        {"fixed decimals on int", [&](Engine::Json& j) { first(j)["fixedDecimals"] = true; }, "fixedDecimals"},
        {"count given", [&](Engine::Json& j) { first(j)["price"]["count"] = 5; }, "$.upgrades[0].price.count"},
        {"too many fixed values",
         [&](Engine::Json& j) { first(j)["effect"]["fixedFirstLevels"] = Engine::Json::array({1, 2, 3, 4}); },
         "fixedFirstLevels"},
        {"negative effect", [&](Engine::Json& j) { first(j)["effect"]["perLevelLinear"] = -5; },
         "$.upgrades[0].effect"},
        {"level needed of 0", [&](Engine::Json& j) { first(j)["levelNeeded"]["base"] = 0; },
         "$.upgrades[0].levelNeeded"},
        {"max level 0", [&](Engine::Json& j) { first(j)["maxLevel"] = 0; }, "maxLevel"},
        {"unknown member", [&](Engine::Json& j) { first(j)["colour"] = "red"; }, "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Parsed anew for each case, so one case's damage can't carry over into the next.
        Engine::Json json = Engine::ParseJson(UpgradesText);
        c.Break(json);
        try {
            Load(Engine::DumpJson(json));
            // Reached only when the load did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        // The cases share one registry. Anything left behind by a failed load would also make
        // later cases fail for the wrong reason, as its name would already be taken.
        EXPECT_EQ(assets.Find("CompanyAttributesList"), nullptr);
        // The second upgrade is checked too, since some cases break only the first.
        EXPECT_EQ(assets.Find("TruckSpeed"), nullptr);
    }
}

TEST_F(UpgradesContentFixture, ShippedUpgradesLoadWithTheTenKnownNames) {
    // Reads the real content file from a directory fixed at build time.
    auto file = Content::ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "upgrades.json");
    CompanyAttributesList& list = Content::LoadUpgrades(file.Root(), assets);
    std::vector<std::string> names;
    // Name on an attribute is its display text and hides the asset's name, so the base class has
    // to be spelled out.
    for (auto* a : list.AllAttributes()) names.push_back(a->Engine::DataAsset::Name());
    EXPECT_EQ(names, (std::vector<std::string>{"TruckCapacity", "TruckSpeed", "TruckLoadingSpeed", "StorageCapacity",
                                               "ProcessingTime", "PricePerLog", "CrewSize", "HireListSize",
                                               "VaultCapacity", "PassiveIncome"}));
    // Each upgrade can be bought at least once, and the first buy is within reach early on.
    for (auto* a : list.AllAttributes()) {
        SCOPED_TRACE(a->Engine::DataAsset::Name());
        // Attributes start at level 1, so a top level of 2 allows exactly one purchase.
        EXPECT_GE(a->MaxLevel(), 2);
        // This is the price of the current level, here the first purchase.
        EXPECT_LE(a->GetPrice(), 200);
        EXPECT_LE(a->GetCompanyLevelNeeded(-1), 5);
    }
    // A new game starts with room for two workers.
    EXPECT_EQ(assets.Find<IntCompanyAttribute>("CrewSize")->GetEffect(-1), 2);
}
