/*
 * Checks the loader that builds the LumberjacksModel from workforce.json, which refers to other
 * assets by name and to looks by id. Those assets must be in the registry before LoadWorkforce
 * runs, so the fixture makes small ones by hand, and the last test loads the shipped files in that
 * order. Broken files, a second workforce and a save key already in use must all be refused. The
 * last test also enables the assets and fills the hire list.
 */
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "game/content/ContentReader.h"
#include "game/content/LooksContent.h"
#include "game/content/UpgradesContent.h"
#include "game/content/WorkersContent.h"
#include "game/content/WorkforceContent.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/variables/BoolVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using Content::ContentError;
using Content::ContentFile;
using Engine::Json;
using Gameplay::Model::LumberjackRarity;
using Gameplay::Model::LumberjacksModel;
using Gameplay::Systems::Jobs::JobType;

namespace {

const std::filesystem::path ContentDir = TIMBERCREW_CONTENT_DIR;

LumberjacksModel& Load(const std::string& text, Engine::AssetRegistry& assets) {
    ContentFile file = ContentFile::FromText("workforce.json", text);
    return Content::LoadWorkforce(file.Root(), assets);
}

// The assets workforce.json names, made by hand.
struct WorkforceContentFixture : ::testing::Test {
    // The Runtime holds the registry that assets refers to, so rt has to be declared first:
    // members are built in order of declaration.
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();

    WorkforceContentFixture() {
        assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
        assets.Create<Services::Currency>("Coins");
        assets.Create<Data::ExperienceData>("ExperienceData");
        // CrewSize has the single effect 2, the number the wiring test expects from
        // MaxActiveLumberjacks.
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("CrewSize").SetEffects({2});
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("HireListSize").SetEffects({3});
        // The valid file does not name this asset. It is here so that a case can point crewSize at
        // an upgrade that exists but holds a double instead of an int.
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("TruckSpeed");
        auto& starter = assets.Create<Data::LumberjackVisualData>("LookStarter");
        starter.Id = 0;
        auto& samurai = assets.Create<Data::LumberjackVisualData>("LookSamurai");
        samurai.Id = -11;
        // Only ids 0 and -11 are in the list, so the valid workers find their looks and the 77
        // used below does not. Negative ids are allowed.
        assets.Create<Data::LumberjackVisualsList>("LumberjackVisualsList").SetVisuals({}, {}, {}, {}, {&starter, &samurai});
    }

    static Json Valid() {
        // A new copy on each call, so the cases can edit it freely. The second worker leaves out
        // several members, among them assignedJobs and chopSpeedLevel, to show the defaults.
        return Engine::ParseJson(R"({
          "companyModel": "CompanyModel", "coins": "Coins", "visuals": "LumberjackVisualsList",
          "experience": "ExperienceData", "crewSize": "CrewSize", "hireListSize": "HireListSize",
          "hireListRefreshSeconds": 600,
          "startingWorker": { "name": "Bob", "rarity": "Common", "level": 1, "visualsId": 0,
                              "assignedJobs": ["Chop", "Carry"], "waitFallTreeTime": 2.5 },
          "exclusiveWorker": { "name": "Samurai", "rarity": "Legendary", "level": 50, "visualsId": -11,
                               "chopPowerLevel": 35, "fireable": false, "premium": true }
        })");
    }
};

}  // namespace

TEST_F(WorkforceContentFixture, WiresTheModelAndReadsBothWorkerRecords) {
    LumberjacksModel& model = Load(Engine::DumpJson(Valid()), assets);
    EXPECT_EQ(assets.Find<LumberjacksModel>("LumberjacksModel"), &model);
    // Loading only fills in the model; enabling it is a separate step, done through EnableAll in
    // the shipped test.
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ(model.HireListRefreshSeconds, 600);
    // The 2 comes from the CrewSize asset and not from the file, which proves that the name was
    // resolved to the right upgrade.
    EXPECT_EQ(model.MaxActiveLumberjacks(), 2);

    const auto& bob = model.StartingLumberjack;
    EXPECT_EQ(bob.Name, "Bob");
    // The list of job names becomes one value with a bit set for each job.
    EXPECT_EQ(bob.AssignedJobs, JobType::Chop | JobType::Carry);
    EXPECT_FLOAT_EQ(bob.WaitFallTreeTime, 2.5f);
    EXPECT_TRUE(bob.Fireable && bob.Selectable && !bob.Premium);
    const auto& samurai = model.PremiumLumberjack;
    EXPECT_EQ(samurai.Rarity, LumberjackRarity::Legendary);
    EXPECT_EQ(samurai.ChopPowerLevel, 35);
    EXPECT_EQ(samurai.ChopSpeedLevel, 0);  // left out: the record default
    // A record without assignedJobs gets every job.
    EXPECT_EQ(samurai.AssignedJobs, JobType::All);
    EXPECT_TRUE(samurai.Premium && !samurai.Fireable);
}

TEST_F(WorkforceContentFixture, BrokenContentNamesTheProblemAndCreatesNothing) {
    struct Case {
        std::function<void(Json&)> Break;
        const char* Message;
    };
    // References fail in two ways: the name is unknown, or the asset exists but has the wrong
    // type. The premium flag is tied to the role: the starting worker may not set it to true, and
    // the exclusive worker must.
    const std::vector<Case> cases = {
        {[](Json& j) { j.erase("crewSize"); }, "missing member \"crewSize\""},
        {[](Json& j) { j["hireListSize"] = "Nope"; }, "there is no \"Nope\""},
        {[](Json& j) { j["crewSize"] = "TruckSpeed"; }, "a loaded int upgrade"},
        {[](Json& j) { j["coins"] = "CompanyModel"; }, "a loaded currency"},
        {[](Json& j) { j["experience"] = "Coins"; }, "a loaded experience table"},
        {[](Json& j) { j["hireListRefreshSeconds"] = 0; }, "from 1 to 604800"},
        {[](Json& j) { j["colour"] = "red"; }, "known members"},
        {[](Json& j) { j["startingWorker"]["visualsId"] = 77; }, "there is no 77"},
        {[](Json& j) { j["startingWorker"]["name"] = "<b>Bob"; }, "a name of 1 to 24"},
        {[](Json& j) { j["startingWorker"]["level"] = 0; }, "from 1 to 10000"},
        {[](Json& j) { j["startingWorker"]["rarity"] = "Mythic"; }, "one of Common"},
        {[](Json& j) { j["startingWorker"]["assignedJobs"] = Json::array({"Sing"}); }, "one of Chop"},
        {[](Json& j) { j["startingWorker"]["premium"] = true; }, "only the exclusive worker"},
        {[](Json& j) { j["exclusiveWorker"].erase("premium"); }, "\"premium\": true"},
        {[](Json& j) { j["exclusiveWorker"]["experience"] = -1; }, "from 0 to"},
    };
    // The cases share the fixture's registry, so the count is taken once, before them, and must be
    // the same after each. A broken file that loaded would leave its model behind and upset the
    // later cases too.
    const size_t count = assets.Count();
    for (const Case& c : cases) {
        Json json = Valid();
        c.Break(json);
        try {
            Load(Engine::DumpJson(json), assets);
            ADD_FAILURE() << "loaded: " << c.Message;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("workforce.json"), std::string::npos) << e.what();
        }
        EXPECT_EQ(assets.Count(), count);
    }

    // The same registry still accepts a valid file, so the refused ones left nothing in the way.
    // The load after it must throw because the model now exists.
    Load(Engine::DumpJson(Valid()), assets);
    EXPECT_THROW(Load(Engine::DumpJson(Valid()), assets), ContentError);  // a second workforce
}

TEST_F(WorkforceContentFixture, RefusesASaveKeyAnotherAssetAlreadyUses) {
    auto& v = assets.Create<Korvel::Variables::BoolVariable>("Clash");
    // Two assets with one persistence key would write to the same place in the save, so the load
    // is refused and the message names the asset that holds the key.
    v.SetPersistenceKey(LumberjacksModel::SaveKey);
    try {
        Load(Engine::DumpJson(Valid()), assets);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Clash\""), std::string::npos) << e.what();
    }
}

// The shipped file against the shipped looks, tables and upgrades it names.
TEST(WorkforceContent, ShippedFileLoadsAgainstTheShippedAssets) {
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();
    assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
    assets.Create<Services::Currency>("Coins");
    assets.Create<Korvel::Variables::BoolVariable>("UpgradesWindowWasOpened");
    // These files come before workforce.json because it looks up its upgrades, experience table
    // and looks by name, and a name not yet in the registry is an error.
    for (const char* name : {"looks.json", "workers.json", "upgrades.json"}) {
        ContentFile file = ContentFile::Load(ContentDir / name);
        if (std::string(name) == "looks.json") Content::LoadLooks(file.Root(), assets);
        if (std::string(name) == "workers.json") Content::LoadWorkerTables(file.Root(), assets);
        if (std::string(name) == "upgrades.json") Content::LoadUpgrades(file.Root(), assets);
    }
    ContentFile file = ContentFile::Load(ContentDir / "workforce.json");
    LumberjacksModel& model = Content::LoadWorkforce(file.Root(), assets);
    // Enabling waits until the last file is loaded, so the assets named across files are present
    // by then.
    assets.EnableAll();

    // Eight hours in seconds: 8 * 60 * 60 = 28800.
    EXPECT_EQ(model.HireListRefreshSeconds, 28800);
    EXPECT_EQ(model.StartingLumberjack.Name, "Bob");
    EXPECT_EQ(model.StartingLumberjack.VisualsId, 0);
    EXPECT_EQ(model.StartingLumberjack.Level, 1);
    EXPECT_EQ(model.PremiumLumberjack.VisualsId, -11);
    EXPECT_EQ(model.PremiumLumberjack.Level, 50);
    EXPECT_GE(model.MaxActiveLumberjacks(), 1);

    // With the starting worker active, a reload must offer at least one worker for hire, which
    // shows that the shipped looks and tables are enough to make candidates.
    model.AddActiveLumberjack(model.StartingLumberjack);
    model.ReloadHireableLumberjacks();
    EXPECT_FALSE(model.HireableLumberjacks.empty());
}
