/*
 * Tests CompanyModel in two stages: first the model by itself, with tables set by hand, then the
 * loader that builds one from a JSON text. The level selects an entry in the XP and reward tables,
 * and XP collects until a level-up resets it and stacks an analytics event. Saving writes only
 * level and XP. The content tests check the generated tables, and that a broken file is refused
 * before a model is registered.
 */
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/content/CompanyContent.h"
#include "game/content/ContentReader.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/variables/BoolVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

using Game::Src::Analytics::StackedAnalyticsEvent;
using Gameplay::Model::CompanyModel;
using Gameplay::Model::LumberjackRarity;

namespace {

struct CompanyFixture : ::testing::Test {
    Engine::Runtime rt;
    Korvel::Variables::BoolVariable& gate = rt.Assets().Create<Korvel::Variables::BoolVariable>("CanSendAnalytics");
    StackedAnalyticsEvent& levelUpEvent = rt.Assets().Create<StackedAnalyticsEvent>("CompanyLevelUpAnalyticsEvent");
    CompanyModel& company = rt.Assets().Create<CompanyModel>("CompanyModel");

    CompanyFixture() {
        levelUpEvent.Configure("company_level_up_event", "company_level_up", &gate, false, "");
        // The tables start out empty, so each test first sets the ones it is going to read.
        company.Configure({}, {}, {}, {}, 10, &levelUpEvent);
    }
};

}  // namespace

TEST_F(CompanyFixture, XpReachesTheRequirementAndLevelUpDropsTheSurplus) {
    company.SetXpNeededPerLevelList({100, 200});
    company.AddXp(95);
    EXPECT_EQ(company.XpNextLevel().Value(), 100);
    EXPECT_FALSE(company.CanLevelUp());

    company.AddXp(10);
    EXPECT_TRUE(company.CanLevelUp());
    // XP is not capped at the requirement: 95 + 10 stays 105 until the level-up.
    EXPECT_EQ(company.CurrentXp.Value(), 105);

    company.LevelUp();
    EXPECT_EQ(company.Level.Value(), 2);
    // The 5 XP above the requirement of 100 are lost, not carried into level 2.
    EXPECT_EQ(company.CurrentXp.Value(), 0);
    EXPECT_EQ(company.XpNextLevel().Value(), 200);
    EXPECT_EQ(levelUpEvent.Data().CurrentEventsCount, 1);

    // Nothing stops a level-up without the XP: that is the window's check.
    company.AddLevel();
    // The XP is 0 of 200 here, and the level still rises. A caller has to ask CanLevelUp first.
    EXPECT_EQ(company.Level.Value(), 3);
    EXPECT_EQ(levelUpEvent.Data().CurrentEventsCount, 2);
}

TEST_F(CompanyFixture, TablesFollowTheLevelAndReadTheLastEntryPastTheEnd) {
    company.SetXpNeededPerLevelList({100, 200, 300});
    company.SetRewardLists({10, 20}, {1, 2}, {5, 6});
    // Each entry is the need for one step up, so three entries lead from level 1 to level 4.
    EXPECT_EQ(company.MaxLevel(), 4);

    // A subscriber of Level already reads the new level's values.
    int seenXp = -1;
    double seenReward = -1;
    // The derived values must be up to date before subscribers of Level are told, or a window that
    // redraws on this signal would show the old level's numbers.
    auto sub = company.Level.Subscribe([&](const int&) {
        seenXp = company.XpNextLevel().Value();
        seenReward = company.RewardPerLevelNormal().Value();
    });
    company.Level.SetValue(2);
    EXPECT_EQ(seenXp, 200);
    EXPECT_EQ(seenReward, 20);

    // Level 7 lies past both table lengths, three XP entries and two rewards, and each table
    // answers with its own last entry.
    company.Level.SetValue(7);
    EXPECT_EQ(company.XpNextLevel().Value(), 300);
    EXPECT_EQ(company.RewardPerLevelNormal().Value(), 20);
    EXPECT_EQ(company.RewardPerLevelPremium().Value(), 2);
    EXPECT_EQ(company.RewardPerLevelAd().Value(), 6);
    sub.Dispose();
}

TEST_F(CompanyFixture, QuarterOfTheRequirementRoundsHalvesToEven) {
    // A quarter of 10 is 2.5 and goes down to 2, while a quarter of 14 is 3.5 and goes up to 4: a
    // half goes to the even neighbour. The 0.75 from 3 is no half and becomes 1.
    const std::map<int, int> addedByRequirement = {{10, 2}, {14, 4}, {100, 25}, {3, 1}};
    for (auto [requirement, added] : addedByRequirement) {
        SCOPED_TRACE(requirement);
        company.SetXpNeededPerLevelList({requirement});
        // The model is shared by all rounds of the loop, so XP left from the previous one would
        // add to the result.
        company.CurrentXp.SetValue(0);
        company.Add25PercentXp();
        EXPECT_EQ(company.CurrentXp.Value(), added);
    }
}

TEST_F(CompanyFixture, RandomRarityFollowsTheThresholdsAndNeverDrawsLegendary) {
    std::map<LumberjackRarity, int> counts;
    // With 20000 draws the standard deviation of a share is below 0.004, so the tolerance of 0.02
    // leaves more than five of them on each side.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[company.GetRandomRarity()];
    // count() looks without inserting, whereas operator[] would create the Legendary entry it is
    // asked about.
    EXPECT_EQ(counts.count(LumberjackRarity::Legendary), 0u);
    EXPECT_NEAR(counts[LumberjackRarity::Common] / double(draws), 0.4, 0.02);
    EXPECT_NEAR(counts[LumberjackRarity::Uncommon] / double(draws), 0.2, 0.02);
    EXPECT_NEAR(counts[LumberjackRarity::Rare] / double(draws), 0.2, 0.02);
    EXPECT_NEAR(counts[LumberjackRarity::Epic] / double(draws), 0.2, 0.02);
}

TEST_F(CompanyFixture, SaveRoundTripUnderTheCompanyKey) {
    company.Level.SetValue(5);
    company.CurrentXp.SetValue(33);
    EXPECT_EQ(company.GetKey(), "Company");
    const std::string text = company.GetStringValue();
    EXPECT_EQ(text, R"({"Level":5,"Xp":33})");

    CompanyModel loaded;
    loaded.SetStringValue(text);
    EXPECT_EQ(loaded.Level.Value(), 5);
    EXPECT_EQ(loaded.CurrentXp.Value(), 33);

    // A record missing a member keeps the record's default.
    loaded.SetStringValue(R"({"Xp":7})");
    // Level goes back to 1 rather than staying at 5: a load replaces the whole state and does not
    // merge into it.
    EXPECT_EQ(loaded.Level.Value(), 1);
    EXPECT_EQ(loaded.CurrentXp.Value(), 7);

    loaded.ResetToDefaultValue();
    EXPECT_EQ(loaded.Level.Value(), 1);
    EXPECT_EQ(loaded.CurrentXp.Value(), 0);
}

TEST_F(CompanyFixture, BadSavedTextsThrowAndLeaveTheModelAlone) {
    company.Level.SetValue(4);
    company.CurrentXp.SetValue(9);
    // In the fourth text the level is valid and only the XP is bad. That Level still reads 4
    // afterwards shows that the whole record is checked before any of it is stored.
    for (const char* text : {"not json", "[]", R"({"Level":0,"Xp":1})", R"({"Level":2,"Xp":-1})", R"({"Level":"2"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(company.SetStringValue(text), Engine::JsonError);
        EXPECT_EQ(company.Level.Value(), 4);
        EXPECT_EQ(company.CurrentXp.Value(), 9);
    }
}

// --- content ---

namespace {

// Fixed values fill the front of a table and the formula fills the rest, with the index counted
// from the start of the whole table. For XP, entry 2 is 100 + 2 * 50 = 200 and entry 3 is 250. For
// the ad rewards the geometric part is a power of the index: 1 + 2^0 = 2, 1 + 2^1 = 3, 1 + 2^2 =
// 5.
const char* CompanyText = R"({
  "levelUpEvent": "CompanyLevelUpAnalyticsEvent",
  "statResetPrice": 12,
  "xpPerLevel": { "fixedFirstLevels": [40, 100], "base": 100, "perLevelLinear": 50, "perLevelGeometric": 0, "count": 4 },
  "rewardsPerLevelNormal": { "fixedFirstLevels": [], "base": 10, "perLevelLinear": 10, "perLevelGeometric": 0 },
  "rewardsPerLevelPremium": { "fixedFirstLevels": [2], "base": 3, "perLevelLinear": 0, "perLevelGeometric": 0, "count": 3 },
  "rewardsPerLevelAd": { "fixedFirstLevels": [], "base": 1, "perLevelLinear": 0, "perLevelGeometric": 2, "count": 3 }
})";

struct CompanyContentFixture : ::testing::Test {
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();

    // The content refers to the event by name, so the event has to be registered before a company
    // is loaded.
    CompanyContentFixture() { assets.Create<StackedAnalyticsEvent>("CompanyLevelUpAnalyticsEvent"); }

    // The returned reference is to the model held by the registry, so it outlives the content
    // file, which is local to this call.
    CompanyModel& Load(const std::string& text) {
        auto file = Content::ContentFile::FromText("company.json", text);
        return Content::LoadCompany(file.Root(), assets);
    }
};

}  // namespace

TEST_F(CompanyContentFixture, GeneratesTheTablesAtLoad) {
    CompanyModel& company = Load(CompanyText);
    EXPECT_EQ(assets.Find<CompanyModel>("CompanyModel"), &company);
    EXPECT_EQ(company.XpNeededPerLevelList(), (std::vector<int>{40, 100, 200, 250}));
    // The normal rewards give no count, and the table then gets 200 entries.
    EXPECT_EQ(company.RewardPerLevelNormalList().size(), 200u);
    EXPECT_EQ(company.RewardPerLevelPremiumList(), (std::vector<double>{2, 3, 3}));
    EXPECT_EQ(company.RewardPerLevelAdList(), (std::vector<double>{2, 3, 5}));
    EXPECT_EQ(company.StatResetPrice().Value(), 12);
    EXPECT_EQ(company.XpNextLevel().Value(), 40);
}

TEST_F(CompanyContentFixture, RejectsBrokenFilesWithoutCreatingAnything) {
    struct Case {
        const char* Label;
        std::function<void(Engine::Json&)> Break;
        const char* Message;
    };
    // Each case breaks one thing and names the piece of text that must show up in the error, so
    // that the message leads to the faulty member. In the overflow case the table has the default
    // 200 entries, and 1e6 to the power of 52 is already beyond a double.
    const Case cases[] = {
        {"missing event", [](Engine::Json& j) { j["levelUpEvent"] = "NoSuchEvent"; }, "NoSuchEvent"},
        {"unknown member", [](Engine::Json& j) { j["xpPerLevl"] = 1; }, "$.xpPerLevl"},
        {"missing table", [](Engine::Json& j) { j.erase("rewardsPerLevelAd"); }, "rewardsPerLevelAd"},
        {"zero count", [](Engine::Json& j) { j["xpPerLevel"]["count"] = 0; }, "$.xpPerLevel.count"},
        {"fixed value not a number", [](Engine::Json& j) { j["xpPerLevel"]["fixedFirstLevels"][0] = "40"; },
         "fixedFirstLevels[0]"},
        {"zero xp", [](Engine::Json& j) { j["xpPerLevel"]["fixedFirstLevels"][0] = 0; }, "entry 0"},
        {"overflowing power", [](Engine::Json& j) { j["rewardsPerLevelNormal"]["perLevelGeometric"] = 1e6; },
         "$.rewardsPerLevelNormal"},
        {"negative price", [](Engine::Json& j) { j["statResetPrice"] = -1; }, "statResetPrice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Parsed anew for every case, so that one change does not carry over into the next.
        Engine::Json json = Engine::ParseJson(CompanyText);
        c.Break(json);
        try {
            Load(Engine::DumpJson(json));
            // Reached only when Load did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("company.json"), std::string::npos) << e.what();
        }
        // A model left behind by a failed load would also make the following cases fail for the
        // wrong reason, as a second company is refused.
        EXPECT_EQ(assets.Find("CompanyModel"), nullptr);
    }
}

TEST_F(CompanyContentFixture, RefusesASecondCompany) {
    Load(CompanyText);
    EXPECT_THROW(Load(CompanyText), Content::ContentError);
}

TEST_F(CompanyContentFixture, ShippedCompanyGivesAQuickFirstLevelUp) {
    // Reads the game's real content, so this test guards the balance of the numbers and not the
    // loader.
    auto file = Content::ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "company.json");
    CompanyModel& company = Content::LoadCompany(file.Root(), assets);
    // A felled tree gives 5 to 15 XP: the first level should take a handful of trees.
    EXPECT_LE(company.XpNextLevel().Value(), 60);
    EXPECT_GT(company.RewardPerLevelNormal().Value(), 0);
    EXPECT_GT(company.RewardPerLevelPremium().Value(), 0);
}
