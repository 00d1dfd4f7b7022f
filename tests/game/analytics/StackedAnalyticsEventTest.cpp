/*
 * Checks the event that counts its occurrences and reports milestones. In threshold mode it sends
 * the name with the threshold when the count reaches it, and a "_0" event for each call made with
 * the gate open; in the other mode it sends the count itself each time. Two saved counters drive
 * this: the occurrences so far and a mark that keeps milestones from being sent twice.
 */
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/ServicesInit.h"
#include "game/analytics/AnalyticsLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game::Src::Analytics::StackedAnalyticsEvent;
using Names = std::vector<std::string>;

namespace {

struct StackedFixture : ::testing::Test {
    Testing::TempDir dir;
    Engine::Runtime rt;
    Engine::ScopedLogCapture log;
    Korvel::Variables::BoolVariable* gate = nullptr;

    StackedFixture() {
        rt.SetDataFolder(dir.Path());
        // The registry owns the gate, so the pointer holds as long as the runtime does.
        gate = &rt.Assets().Create<Korvel::Variables::BoolVariable>("CanSendAnalytics");
        gate->SetCurrentValue(true);
    }

    StackedAnalyticsEvent& Make(const std::string& interval, bool everyFire = false) {
        // The registry's growing count gives each event a name of its own. Configure has to come
        // before Enable, since it supplies the thresholds, a list of numbers joined by dots.
        auto& e = rt.Assets().Create<StackedAnalyticsEvent>("Event" + std::to_string(rt.Assets().Count()));
        e.Configure("levels_key", "Level", gate, everyFire, interval);
        e.Enable();
        return e;
    }
    // Reads the whole file, so the names add up over a test.
    Names Sent() { return Testing::EventNames(Testing::ReadAnalytics(dir.Path(), "builtin")); }
};

TEST_F(StackedFixture, EachThresholdIsSentOnceBesideAZeroEventPerOccurrence) {
    auto& e = Make("1.5.10");
    for (int i = 0; i < 5; ++i) e.MarkEvent();
    EXPECT_EQ(Sent(), (Names{"Level_1", "Level_0", "Level_0", "Level_0", "Level_0", "Level_5", "Level_0"}));
    EXPECT_EQ(e.Data().CurrentEventsCount, 5);
    // One past the last threshold sent: 5 + 1.
    EXPECT_EQ(e.Data().LastSendEventsCount, 6);
}

TEST_F(StackedFixture, OccurrencesCountWhileTheGateIsClosedAndMilestonesFollowLater) {
    auto& e = Make("1.5.10");
    gate->SetCurrentValue(false);
    for (int i = 0; i < 3; ++i) e.MarkEvent();
    EXPECT_EQ(e.Data().CurrentEventsCount, 3);
    EXPECT_TRUE(Sent().empty());

    gate->SetCurrentValue(true);
    e.MarkEvent();
    e.MarkEvent();
    // The count stood at 3 when the gate opened. The fourth mark sends the overdue "_1" and its
    // "_0", the fifth sends "_5" and "_0". The three marks made behind the gate get no "_0".
    EXPECT_EQ(Sent(), (Names{"Level_1", "Level_0", "Level_5", "Level_0"}));
}

TEST_F(StackedFixture, SettingTheCountSendsEveryMilestoneItPassed) {
    auto& e = Make("1.5.10");
    e.SetEventsCount(12);
    // One call gives one "_0", however many milestones it passes.
    EXPECT_EQ(Sent(), (Names{"Level_1", "Level_5", "Level_10", "Level_0"}));
    EXPECT_EQ(e.Data().LastSendEventsCount, 11);
}

TEST_F(StackedFixture, EveryFireModeSendsTheCountThenZero) {
    auto& e = Make("", true);
    e.SetStringValue(R"({"CurrentEventsCount":2,"LastSendEventsCount":2})");
    e.MarkEvent({{"from", "map"}});
    auto lines = Testing::ReadAnalytics(dir.Path(), "builtin");
    EXPECT_EQ(Testing::EventNames(lines), (Names{"Level_3", "Level_0"}));
    EXPECT_TRUE(lines[0].Params.empty());
    EXPECT_EQ(lines[1].Params.at("from"), "map");  // only the "_0" event carries the caller's parameters
    // In this mode the mark equals the count sent, not one more.
    EXPECT_EQ(e.Data().LastSendEventsCount, 3);
    EXPECT_FALSE(log.Sink.Contains("Please set _eventsFireInterval value"));
}

TEST_F(StackedFixture, ThresholdTextsSkipPartsThatAreNotWholeNumbers) {
    EXPECT_EQ(Make("1.x.5").FireCounts(), (std::vector<int>{1, 5}));
    // "5a" is dropped whole and not read as 5.
    EXPECT_EQ(Make("2..3.4.5a").FireCounts(), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(Make("").FireCounts().empty());
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Please set _eventsFireInterval value"));
}

TEST_F(StackedFixture, CountersAreSavedAndRestored) {
    auto& e = Make("1.5.10");
    e.SetEventsCount(6);
    EXPECT_EQ(e.GetKey(), "levels_key");
    // The two sixes differ in origin: the count was set to 6, and the mark is one past threshold
    // 5.
    EXPECT_EQ(e.GetStringValue(), R"({"CurrentEventsCount":6,"LastSendEventsCount":6})");

    e.SetStringValue(R"({"CurrentEventsCount":9})");
    EXPECT_EQ(e.Data().CurrentEventsCount, 9);
    EXPECT_EQ(e.Data().LastSendEventsCount, 0);  // a missing member keeps its default
    EXPECT_THROW(e.SetStringValue("not json"), Engine::JsonError);

    e.ResetToDefaultValue();
    EXPECT_EQ(e.GetStringValue(), R"({"CurrentEventsCount":0,"LastSendEventsCount":0})");
}

}  // namespace
