/*
 * Checks that analytics events are built from JSON content into an asset registry. The first test
 * loads the shipped variables and then the shipped events, fires one stacked event and reads back
 * the lines written to the data folder. The second feeds the loader one broken text after another
 * and expects a content error with the registry left as it was. Variables have to be in the
 * registry before the events, because an event finds its gate there by name.
 */
#include "engine/Runtime.h"
#include "engine/scene/DataAsset.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/content/AnalyticsContent.h"
#include "game/content/ContentReader.h"
#include "game/content/VariablesContent.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ServicesInit.h"
#include "game/variables/VariablesUpdatedHandler.h"
#include "game/analytics/AnalyticsLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Game::Scripts::Services::Analytics::AnalyticsEvent;
using Game::Src::Analytics::StackedAnalyticsEvent;

namespace {

const std::filesystem::path ContentDir = TIMBERCREW_CONTENT_DIR;

TEST(AnalyticsContent, TheGamesEventsReferToTheAnalyticsGate) {
    Testing::TempDir dir;
    Engine::Runtime rt;
    // The events write their lines into this folder, where ReadAnalytics looks for them below.
    rt.SetDataFolder(dir.Path());
    Engine::AssetRegistry& assets = rt.Assets();
    auto variables = Content::ContentFile::Load(ContentDir / "variables.json");
    Content::LoadVariables(variables.Root(), assets);
    auto analytics = Content::ContentFile::Load(ContentDir / "analytics.json");
    Content::LoadAnalytics(analytics.Root(), assets);
    auto* gate = assets.Find<Korvel::Variables::BoolVariable>("CanSendAnalytics");

    for (const char* name : {"AllLevelsCompletedAnalyticsEvent", "LumberjackHiredAnalyticsEvent",
                             "LumberjackLevelUpAnalyticsEvent", "StatIncreasedAnalyticsEvent"})
        ASSERT_NE(assets.Find<AnalyticsEvent>(name), nullptr) << name;
    EXPECT_EQ(assets.Find<AnalyticsEvent>("StatIncreasedAnalyticsEvent")->EventName(), "StatIncreased");

    auto* levelUp = assets.Find<StackedAnalyticsEvent>("CompanyLevelUpAnalyticsEvent");
    auto* completed = assets.Find<StackedAnalyticsEvent>("LevelCompletedAnalyticsEvent");
    ASSERT_NE(levelUp, nullptr);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(levelUp->EventName(), "CompanyLevelUp");
    // Two counters under one saved key would overwrite each other; the loader refuses such a pair,
    // as the broken entries below show.
    EXPECT_NE(levelUp->GetKey(), completed->GetKey());

    // Enabling comes before the fire counts are read and before any event is marked.
    assets.EnableAll();
    EXPECT_EQ(levelUp->FireCounts(), (std::vector<int>{1, 2, 3, 5, 10, 15, 20, 30, 50}));
    EXPECT_FALSE(completed->FireCounts().empty());
    levelUp->MarkEvent();
    gate->SetCurrentValue(false);
    levelUp->MarkEvent();
    // The first mark brings the count to 1, a threshold, and sends "_1" and "_0". The second is
    // counted but not sent, though 2 is a threshold as well, because the gate is closed by then.
    EXPECT_EQ(levelUp->Data().CurrentEventsCount, 2);
    EXPECT_EQ(Testing::EventNames(Testing::ReadAnalytics(dir.Path(), "builtin")),
              (std::vector<std::string>{"CompanyLevelUp_1", "CompanyLevelUp_0"}));
    // The assets are disabled before the handler is reset. That reset is a static call not tied to
    // this runtime, so it has to be made by hand at the end.
    assets.DisableAll();
    Korvel::Variables::VariablesUpdatedHandler::ResetForTests();
}

TEST(AnalyticsContent, BrokenEntriesAreContentErrorsAndCreateNothing) {
    const std::string plain = R"({"name":"Hired","kind":"plain","event":"LumberjackHired","gate":"Gate"})";
    // The faults, in order: unknown kind, missing gate, gate of another type, key on a plain
    // event, space in the event name, name already taken, entry repeated, thresholds absent, not
    // numeric, descending, zero or empty, thresholds beside sendEveryFire, key already held by the
    // gate, key shared by two events, unknown root member. The loader is stricter than
    // StackedAnalyticsEvent itself, which skips a part such as "x".
    const std::vector<std::string> broken = {
        R"({"events":[{"name":"A","kind":"loud","event":"E","gate":"Gate"}]})",
        R"({"events":[{"name":"A","kind":"plain","event":"E","gate":"Missing"}]})",
        R"({"events":[{"name":"A","kind":"plain","event":"E","gate":"Count"}]})",
        R"({"events":[{"name":"A","kind":"plain","event":"E","gate":"Gate","key":"k"}]})",
        R"({"events":[{"name":"A","kind":"plain","event":"Bad name","gate":"Gate"}]})",
        R"({"events":[{"name":"Gate","kind":"plain","event":"E","gate":"Gate"}]})",
        R"({"events":[)" + plain + "," + plain + "]}",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k"}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k","thresholds":"1.x"}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k","thresholds":"5.3"}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k","thresholds":"0.1"}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k","thresholds":""}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k","sendEveryFire":true,"thresholds":"1"}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"gate_key","thresholds":"1"}]})",
        R"({"events":[{"name":"A","kind":"stacked","event":"E","gate":"Gate","key":"k","thresholds":"1"},
                      {"name":"B","kind":"stacked","event":"E","gate":"Gate","key":"k","thresholds":"1"}]})",
        R"({"events":[)" + plain + R"(], "extra": 1})",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        Engine::AssetRegistry assets;
        // The key is what the "gate_key" entry collides with, and the integer variable below is
        // there to be named as a gate of the wrong type.
        assets.Create<Korvel::Variables::BoolVariable>("Gate").SetPersistenceKey("gate_key");
        assets.Create<Korvel::Variables::IntVariable>("Count");
        auto file = Content::ContentFile::FromText("analytics.json", text);
        EXPECT_THROW(Content::LoadAnalytics(file.Root(), assets), Content::ContentError);
        // Still just the two variables made above. This matters most for the texts with two
        // entries, where a good first entry must not stay behind when the second one fails.
        EXPECT_EQ(assets.Count(), 2u);
    }
}

}  // namespace
