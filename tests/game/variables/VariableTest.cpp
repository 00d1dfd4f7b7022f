#include "engine/core/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "engine/Runtime.h"
#include "game/variables/ServicesInit.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariablesUpdatedHandler.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace Korvel::Variables;
using Variables::Source::Utils::ServicesInit;

namespace {

struct VariableFixture : ::testing::Test {
    Engine::Runtime rt;  // its remote services answer the variables
    Engine::AssetRegistry& assets = rt.Assets();
    Engine::ScopedLogCapture log;

    VariableFixture() { VariablesUpdatedHandler::ResetForTests(); }
    ~VariableFixture() override { VariablesUpdatedHandler::ResetForTests(); }

    void Remote(std::map<std::string, std::string> values) {
        ServicesInit::Of(rt).RemoteConfig().SetActivated(std::move(values));
        ServicesInit::Of(rt).IsInitialized = true;
    }
};

// Collects what a subscription delivers.
template <typename T>
struct Recorder {
    // Has to stay above the bag: members are destroyed in reverse order, so the subscription ends
    // before the vector it fills.
    std::vector<T> Values;
    Engine::Rx::CompositeDisposable Bag;
    template <typename Source>
    explicit Recorder(const Source& source) {
        // The callback holds this object's address, so a recorder must stay where it was built; a
        // copy would not receive the values.
        source.Subscribe([this](const T& v) { Values.push_back(v); }).AddTo(Bag);
    }
};

}  // namespace

TEST_F(VariableFixture, EnablingWithAnEqualDefaultPublishesNothing) {
    auto& v = assets.Create<IntVariable>("v");
    Recorder<int32_t> rec(v);  // the stream is made before enabling, with the value 0
    v.DefaultValue = 0;
    v.Enable();
    EXPECT_EQ(rec.Values, (std::vector<int32_t>{0}));

    // Same steps with a default that differs from the initial 0: enabling now changes the value,
    // and the 5 is published.
    auto& w = assets.Create<IntVariable>("w");
    Recorder<int32_t> recW(w);
    w.DefaultValue = 5;
    w.Enable();
    EXPECT_EQ(recW.Values, (std::vector<int32_t>{0, 5}));
}

TEST_F(VariableFixture, LateSubscriberGetsOnlyTheLatestValueThenChanges) {
    auto& v = assets.Create<StringVariable>("v");
    v.Enable();
    Recorder<std::string> early(v);
    v.SetCurrentValue("a");
    v.SetCurrentValue("b");
    v.SetCurrentValue("c");
    // Subscribes through the observable and not the variable itself, with the same result: "c" at
    // once, while "a" and "b" are not replayed.
    Recorder<std::string> late(v.AsObservable());
    v.SetCurrentValue("d");
    EXPECT_EQ(early.Values, (std::vector<std::string>{"", "a", "b", "c", "d"}));
    EXPECT_EQ(late.Values, (std::vector<std::string>{"c", "d"}));
}

TEST_F(VariableFixture, ChangesBeforeAnyoneAsksAreNotPublishedAndTheStreamStartsFromTheThenValue) {
    auto& v = assets.Create<IntVariable>("v");
    v.Enable();
    v.SetCurrentValue(3);
    v.ForceSetValue(4);
    // Neither 3 nor 4 was queued, not even by the forced set. The recorder gets 4 once, as the
    // value current when it subscribes.
    Recorder<int32_t> rec(v);
    EXPECT_EQ(rec.Values, (std::vector<int32_t>{4}));
}

TEST_F(VariableFixture, ForceSetRepublishesAnEqualValueButTheSetterDoesNot) {
    auto& v = assets.Create<FloatVariable>("v");
    v.Enable();
    v.SetCurrentValue(1.5f);
    Recorder<float> rec(v);
    v.SetCurrentValue(1.5f);
    EXPECT_EQ(rec.Values.size(), 1u);
    v.ForceSetValue(1.5f);
    EXPECT_EQ(rec.Values, (std::vector<float>{1.5f, 1.5f}));
    // NaN counts as equal to NaN, so it is not published again either.
    v.SetCurrentValue(std::numeric_limits<float>::quiet_NaN());
    // NaN compares unequal to itself, so a plain comparison would publish it a second time. The
    // count of 3 is made up of 1.5, the forced 1.5 and one NaN.
    v.SetCurrentValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rec.Values.size(), 3u);
}

TEST_F(VariableFixture, DisposedSubscriptionHearsNoMore) {
    auto& v = assets.Create<BoolVariable>("v");
    v.Enable();
    std::vector<bool> seen;
    auto sub = v.Subscribe([&](const bool& b) { seen.push_back(b); });
    sub.Dispose();
    v.SetCurrentValue(true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(VariableFixture, LoadedValueSurvivesReEnableOnlyWithSkipDefaultValueReset) {
    auto& v = assets.Create<IntVariable>("v");
    v.DefaultValue = 7;
    // Writes the current value from text, as loading does. Enable then overwrites the 42 with the
    // default 7, because the skip flag isn't set yet.
    v.SetStringValue("42");
    v.Enable();
    EXPECT_EQ(v.CurrentValue(), 7);

    v.Disable();
    v.SetStringValue("42");
    v.SkipDefaultValueReset = true;
    v.Enable();
    EXPECT_EQ(v.CurrentValue(), 42);

    // The skip flag affects only the reset done on enabling; an explicit reset still goes back to
    // 7.
    v.ResetToDefaultValue();
    EXPECT_EQ(v.CurrentValue(), 7);
}

TEST_F(VariableFixture, SettingARemoteVariableLogsTheErrorAndStillSetsIt) {
    auto& v = assets.Create<BoolVariable>("v");
    auto& other = assets.Create<BoolVariable>("other");
    v.RemoteSettingsVariable = true;
    v.Enable();
    other.Enable();
    // Drops whatever enabling logged, so the checks below see only messages from the sets.
    log.Sink.Clear();

    // The forced set is the path that raises no error for a remote variable; the ordinary setter
    // below logs one and assigns anyway.
    v.ForceSetValue(true);
    EXPECT_FALSE(log.Sink.Contains(Engine::LogLevel::Error, "Trying to set value"));

    v.SetCurrentValue(false);
    EXPECT_FALSE(v.CurrentValue());
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Trying to set value for remote settings variable"));

    log.Sink.Clear();
    other.SetCurrentValue(true);
    // Copying from another variable counts as an ordinary set: it takes over the true and logs the
    // same error.
    v.SetValue(other);
    EXPECT_TRUE(v.CurrentValue());
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Trying to set value for remote settings variable"));
}

TEST_F(VariableFixture, ValueOfAMissingVariableIsTheZeroValue) {
    auto& v = assets.Create<StringVariable>("v");
    v.DefaultValue = "x";
    v.Enable();
    EXPECT_EQ(ValueOf<std::string>(&v), "x");
    // A null pointer has no default to fall back on, so the result is the empty value of the
    // requested type.
    EXPECT_EQ(ValueOf<std::string>(nullptr), "");
    EXPECT_EQ(ValueOf<int32_t>(nullptr), 0);
    EXPECT_FALSE(ValueOf<bool>(nullptr));
}

TEST_F(VariableFixture, EveryVariableStartsWithAKeyOfItsOwn) {
    auto& a = assets.Create<BoolVariable>("a");
    auto& b = assets.Create<BoolVariable>("b");
    EXPECT_FALSE(a.GetKey().empty());
    EXPECT_NE(a.GetKey(), b.GetKey());
    // Finding no character outside the digits means that the generated key is purely numeric. A
    // key set by hand, like the one below, needn't be.
    EXPECT_EQ(a.GetKey().find_first_not_of("0123456789"), std::string::npos);
    a.SetPersistenceKey("music_on");
    EXPECT_EQ(a.GetKey(), "music_on");
}

// ---- remote settings ----

TEST_F(VariableFixture, SyncBeforeTheServicesAreUpLogsAndKeepsTheValue) {
    auto& v = assets.Create<IntVariable>("v");
    v.RemoteSettingsVariable = true;
    v.RemoteSettingsId = "n";
    v.DefaultValue = 3;
    ServicesInit::Of(rt).RemoteConfig().SetActivated({{"n", "9"}});
    v.Enable();
    EXPECT_EQ(v.CurrentValue(), 3);
    ASSERT_FALSE(log.Sink.Entries().empty());
    bool found = false;
    for (auto& e : log.Sink.Entries())
        if (e.Level == Engine::LogLevel::Info && e.Message.rfind("<color=#ffa500ff>Remote Config</color> - ", 0) == 0)
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(VariableFixture, EnableSyncsAndEveryVariablesUpdatedSyncsAgain) {
    auto& v = assets.Create<StringVariable>("v");
    v.RemoteSettingsVariable = true;
    v.RemoteSettingsId = "greeting";
    v.DefaultValue = "default";
    // Activated before Enable, which first resets to the default and then syncs, so "hello" is
    // what remains.
    Remote({{"greeting", "hello"}});
    v.Enable();
    EXPECT_EQ(v.CurrentValue(), "hello");
    EXPECT_EQ(VariablesUpdatedHandler::HandlerCount(), 1u);

    Recorder<std::string> rec(v);
    // Cleared so that the error check below covers just this update: a sync must not be reported
    // as a forbidden set.
    log.Sink.Clear();
    Remote({{"greeting", "bye"}});
    VariablesUpdatedHandler::VariablesUpdated();
    EXPECT_EQ(v.CurrentValue(), "bye");
    EXPECT_EQ(rec.Values, (std::vector<std::string>{"hello", "bye"}));
    EXPECT_FALSE(log.Sink.Contains(Engine::LogLevel::Error, "Trying to set value"));

    // A re-enable does not register a second handler; destroying the asset removes it.
    v.Disable();
    v.Enable();
    EXPECT_EQ(VariablesUpdatedHandler::HandlerCount(), 1u);
    {
        // The inner registry owns the variable and dies with the block, which must take its
        // handler out of the list: 2 goes back to 1.
        Engine::AssetRegistry scoped;
        auto& w = scoped.Create<StringVariable>("w");
        w.RemoteSettingsVariable = true;
        w.RemoteSettingsId = "greeting";
        w.Enable();
        EXPECT_EQ(VariablesUpdatedHandler::HandlerCount(), 2u);
    }
    EXPECT_EQ(VariablesUpdatedHandler::HandlerCount(), 1u);
    // A handler left behind by the destroyed variable would be called here on an object that no
    // longer exists.
    VariablesUpdatedHandler::VariablesUpdated();
}

TEST_F(VariableFixture, NonRemoteVariablesIgnoreRemoteValues) {
    auto& v = assets.Create<BoolVariable>("v");
    // An id alone doesn't make a variable remote. Without the RemoteSettingsVariable flag, Enable
    // neither syncs nor registers a handler, while ForceSync goes by the id.
    v.RemoteSettingsId = "flag";
    Remote({{"flag", "true"}});
    v.Enable();
    VariablesUpdatedHandler::VariablesUpdated();
    EXPECT_FALSE(v.CurrentValue());
    EXPECT_EQ(VariablesUpdatedHandler::HandlerCount(), 0u);
    v.ForceSync();  // an explicit sync still reads it
    EXPECT_TRUE(v.CurrentValue());
}

TEST_F(VariableFixture, EmptyOrAbsentRemoteValueLeavesTheVariableAlone) {
    auto& b = assets.Create<BoolVariable>("b");
    auto& i = assets.Create<IntVariable>("i");
    auto& s = assets.Create<StringVariable>("s");
    b.DefaultValue = true;
    i.DefaultValue = 12;
    s.DefaultValue = "keep";
    // Covers two situations: "empty" has an entry without text, and "absent" has no entry.
    Remote({{"empty", ""}});
    for (const char* id : {"empty", "absent"}) {
        b.RemoteSettingsId = i.RemoteSettingsId = s.RemoteSettingsId = id;
        b.RemoteSettingsVariable = i.RemoteSettingsVariable = s.RemoteSettingsVariable = true;
        assets.EnableAll();
        b.ForceSync();
        i.ForceSync();
        s.ForceSync();
        // Other text that isn't a true value reads as false, so the surviving true shows that a
        // blank value is skipped before conversion.
        EXPECT_TRUE(b.CurrentValue()) << id;
        EXPECT_EQ(i.CurrentValue(), 12) << id;
        EXPECT_EQ(s.CurrentValue(), "keep") << id;
    }
}

TEST_F(VariableFixture, IntRemoteValueKeepsItsLow32Bits) {
    auto& v = assets.Create<IntVariable>("v");
    v.RemoteSettingsVariable = true;
    v.RemoteSettingsId = "n";
    struct Case {
        const char* Text;
        int32_t Expected;
    };
    // Values wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives 1, and 2147483648 is 2^31 and
    // becomes INT32_MIN. The 20-digit texts are 2^65 + 1 and its negative, too big for 64 bits,
    // yet they still give 1 and -1. A whole number written with a fraction is accepted:
    // 10000000000.0 minus 2 * 2^32 is 1410065408.
    for (Case c : {Case{"4294967297", 1}, Case{"2147483648", INT32_MIN}, Case{"-1", -1}, Case{"4294967295", -1},
                   Case{"123", 123}, Case{"36893488147419103233", 1}, Case{"-36893488147419103233", -1},
                   Case{"10000000000.0", 1410065408}}) {
        Remote({{"n", c.Text}});
        // The variable is never enabled in this test; ForceSync works without it.
        v.ForceSync();
        EXPECT_EQ(v.CurrentValue(), c.Expected) << c.Text;
    }
}

TEST_F(VariableFixture, BoolAndFloatRemoteValuesUseTheirTypedForms) {
    auto& b = assets.Create<BoolVariable>("b");
    auto& f = assets.Create<FloatVariable>("f");
    b.RemoteSettingsId = "b";
    f.RemoteSettingsId = "f";
    b.Enable();
    f.Enable();
    Remote({{"b", "TRUE"}, {"f", "2.5"}});
    b.ForceSync();
    f.ForceSync();
    EXPECT_TRUE(b.CurrentValue());
    EXPECT_EQ(f.CurrentValue(), 2.5f);

    for (const char* yes : {"true", "True", "1", " TRUE "}) {
        // Set to false first, so each accepted spelling has to turn the value true by itself. Case
        // and surrounding spaces don't matter.
        Remote({{"b", "false"}});
        b.ForceSync();
        Remote({{"b", yes}});
        b.ForceSync();
        EXPECT_TRUE(b.CurrentValue()) << yes;
    }
    for (const char* no : {"false", "FALSE", "0"}) {
        Remote({{"b", no}});
        b.ForceSync();
        EXPECT_FALSE(b.CurrentValue()) << no;
    }
    Remote({{"b", "nope"}, {"f", "two"}});
    b.ForceSync();
    f.ForceSync();
    EXPECT_FALSE(b.CurrentValue());          // anything but a true text reads as false
    EXPECT_EQ(f.CurrentValue(), 2.5f);       // not a number: logged, kept
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Remote Config"));
}

TEST_F(VariableFixture, BoolValueSourceIsDefaultUntilTheServicesAreUp) {
    auto& v = assets.Create<BoolVariable>("v");
    v.RemoteSettingsId = "flag";
    ServicesInit::Of(rt).RemoteConfig().SetActivated({{"flag", "true"}});
    EXPECT_EQ(v.GetValueSource(), Engine::RemoteValueSource::Default);
    ServicesInit::Of(rt).IsInitialized = true;
    EXPECT_EQ(v.GetValueSource(), Engine::RemoteValueSource::Remote);
    v.RemoteSettingsId = "other";
    EXPECT_EQ(v.GetValueSource(), Engine::RemoteValueSource::Static);
    EXPECT_TRUE(v.SupportsRemoteSettings());
}

TEST_F(VariableFixture, UpdatedHandlersRunInOrderAndMayChangeTheListWhileRunning) {
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference. The real id is assigned
    // after that handler is registered and read only when it runs.
    VariablesUpdatedHandler::HandlerId second = 0;
    VariablesUpdatedHandler::AddUpdated([&] {
        calls.push_back(1);
        // Removal takes effect within the running pass, so handler 2 is never called. An added
        // handler waits for the next pass, so the first pass records only 1.
        VariablesUpdatedHandler::RemoveUpdated(second);
        VariablesUpdatedHandler::AddUpdated([&] { calls.push_back(3); });
    });
    second = VariablesUpdatedHandler::AddUpdated([&] { calls.push_back(2); });
    VariablesUpdatedHandler::VariablesUpdated();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    // Handler 1 runs again: it removes an id that is already gone, which must do no harm, and adds
    // another copy of the last handler. That copy waits too, so 3 appears once and not twice.
    VariablesUpdatedHandler::VariablesUpdated();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}
