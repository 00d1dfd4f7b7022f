/*
 * Checks where a tracked event ends up. The tracker writes to a file in the runtime's data folder,
 * with lines for a "builtin" and a "service" sink that are read back separately. The tests vary
 * the build kind and the service state, make the file impossible to write, and publish plain
 * events through a gate.
 */
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/ServicesInit.h"
#include "game/analytics/AnalyticsLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using Game::Scripts::Services::Analytics::AnalyticsEvent;
using Services::Analytics::AnalyticsTracker;
using Variables::Source::Utils::ServicesInit;

namespace {

// The folder is declared before the runtime, so it is made first and outlives it. The log capture
// goes first on the way out.
struct TrackerFixture : ::testing::Test {
    Testing::TempDir dir;
    Engine::Runtime rt;
    Engine::ScopedLogCapture log;

    TrackerFixture() { rt.SetDataFolder(dir.Path()); }
};

TEST_F(TrackerFixture, TheServiceGetsEventsOnlyWhenInitialisedOutsideDevelopmentBuilds) {
    struct Case {
        bool Development, Initialized, ServiceGetsIt;
    };
    for (Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "dev " << c.Development << " initialised " << c.Initialized);
        // Lines are appended to the file, so those of the last case would spoil the counts. On the
        // first pass there is no file, and remove just returns false.
        std::filesystem::remove(dir / AnalyticsTracker::FileName);
        rt.App().SetDevelopmentBuild(c.Development);
        ServicesInit::Of(rt).IsInitialized = c.Initialized;

        AnalyticsTracker::TrackEvent(rt, "Stat Increased", {{"attribute", "Chop Power"}, {"level", "Level 3"}});

        auto builtin = Testing::ReadAnalytics(dir.Path(), "builtin");
        // Fatal, because the next lines index the first element.
        ASSERT_EQ(builtin.size(), 1u);
        EXPECT_EQ(builtin[0].Event, "Stat Increased");
        EXPECT_EQ(builtin[0].Params.at("level"), "Level 3");
        auto service = Testing::ReadAnalytics(dir.Path(), "service");
        ASSERT_EQ(service.size(), c.ServiceGetsIt ? 1u : 0u);
        if (c.ServiceGetsIt) {
            // The service gets names and values with the spaces taken out, "Chop Power" as
            // "ChopPower", while the builtin line keeps them as given.
            EXPECT_EQ(service[0].Event, "StatIncreased");
            EXPECT_EQ(service[0].Params.at("attribute"), "ChopPower");
            EXPECT_EQ(service[0].Params.at("level"), "Level3");
        }
    }
    // Holding an event back from the service is normal and logs nothing.
    EXPECT_TRUE(log.Sink.Entries().empty());
}

TEST_F(TrackerFixture, AFailingSinkIsLoggedAndNeverReachesTheCaller) {
    std::filesystem::create_directory(dir / AnalyticsTracker::FileName);  // not appendable, even for root
    EXPECT_NO_THROW(AnalyticsTracker::TrackEvent(rt, "LumberjackHired", {}));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error,
                                  "<color=#ffa500ff>Analytics</color> - Exception in analytics:\ncannot open"));

    // The capture is not bound to a runtime, so it sees this one's error too.
    Engine::Runtime noFolder;  // no data folder at all
    EXPECT_NO_THROW(AnalyticsTracker::TrackEvent(noFolder, "LumberjackHired", {}));
    EXPECT_TRUE(log.Sink.Contains("the data folder is not set"));
}

TEST_F(TrackerFixture, PlainEventsFollowTheGateAndTakeACustomName) {
    auto& gate = rt.Assets().Create<Korvel::Variables::BoolVariable>("CanSendAnalytics");
    auto& hired = rt.Assets().Create<AnalyticsEvent>("Hired");
    hired.Configure("LumberjackHired", &gate);

    // An event published while the gate is closed is dropped, not queued: it is absent from the
    // three lines read at the end.
    gate.SetCurrentValue(false);
    hired.Publish();
    EXPECT_TRUE(Testing::ReadAnalytics(dir.Path()).empty());

    gate.SetCurrentValue(true);
    hired.Publish();
    auto& params = AnalyticsEvent::GetReusableDictionary();
    params["attribute"] = "ChopPower";
    // The second argument replaces the configured name for this call alone; the next Publish sends
    // "LumberjackHired" again.
    hired.Publish(params, "StatIncreased");
    AnalyticsEvent::GetReusableDictionary()["stale"] = "x";
    hired.Publish();  // an empty call must not send what is left in the scratch map

    auto lines = Testing::ReadAnalytics(dir.Path(), "builtin");
    ASSERT_EQ(Testing::EventNames(lines), (std::vector<std::string>{"LumberjackHired", "StatIncreased", "LumberjackHired"}));
    EXPECT_TRUE(lines[0].Params.empty());
    EXPECT_EQ(lines[1].Params, (Services::Analytics::AnalyticsParameters{{"attribute", "ChopPower"}}));
    EXPECT_TRUE(lines[2].Params.empty());
}

}  // namespace
