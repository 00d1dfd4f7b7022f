#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ServicesInit.h"
#include "game/variables/VariablesUpdatedHandler.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Variables::Source::Utils::ServicesInit;
using namespace Korvel::Variables;
using namespace std::chrono_literals;

namespace {

const std::string Tag = "<color=#ffa500ff>Remote Config</color> - ";
constexpr double Step = 1.0 / 60;

// One game run with a remote bool and a remote int variable.
struct World {
    // Declared before the runtime, so on destruction the runtime goes first, while the folder
    // object still exists.
    Testing::TempDir dir;
    Engine::Runtime rt;
    BoolVariable* bonus = nullptr;
    IntVariable* offers = nullptr;

    explicit World(bool withDataFolder = true) {
        if (withDataFolder) rt.SetDataFolder(dir.Path());
        bonus = &rt.Assets().Create<BoolVariable>("BonusOffersEnabled");
        bonus->DefaultValue = true;
        bonus->RemoteSettingsVariable = true;
        bonus->RemoteSettingsId = "bonus_offers_enabled";
        offers = &rt.Assets().Create<IntVariable>("MaxOffers");
        offers->DefaultValue = 3;
        offers->RemoteSettingsVariable = true;
        offers->RemoteSettingsId = "max_offers";
        // Enabled last, once defaults and remote ids are in place. This comes before a test calls
        // Initialize, so the variables start at true and 3.
        rt.Assets().EnableAll();
    }
    void Remote(const std::string& text) { Testing::WriteFile(dir / ServicesInit::RemoteConfigFileName, text); }
    // Advances in whole frames and stops at the first one that reaches the given time, so it can
    // overshoot by almost one step, about 17 ms. Tests therefore check on either side of a
    // deadline, such as 1.9 and 2.1 for the 2-second timer. A time already passed runs no frame.
    void RunUntil(double gameSeconds) {
        while (rt.GetTime().GameTime < gameSeconds) rt.Step(Step);
    }
};

struct ServicesInitFixture : ::testing::Test {
    Engine::ScopedLogCapture log;
    ServicesInitFixture() { Reset(); }
    ~ServicesInitFixture() override { Reset(); }
    static void Reset() { VariablesUpdatedHandler::ResetForTests(); }
    // The remote settings messages, without their tag.
    std::vector<std::string> RemoteLog() {
        std::vector<std::string> out;
        for (const auto& e : log.Sink.Entries())
            if (e.Message.rfind(Tag, 0) == 0 && e.Message.find("was synced before") == std::string::npos)
                out.push_back(e.Message.substr(Tag.size()));
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(ServicesInitFixture, RemoteValuesOverrideVariablesAfterActivationThenOnlyFocusFetches) {
    World w;
    w.Remote(R"({"bonus_offers_enabled": false, "max_offers": 7, "unused": "x"})");
    ServicesInit::Of(w.rt).SetDeterministicStartup(2);
    ServicesInit::Of(w.rt).Initialize();
    EXPECT_FALSE(ServicesInit::Of(w.rt).IsInitialized);  // the check's result waits for the frame loop

    w.RunUntil(1.9);
    EXPECT_TRUE(ServicesInit::Of(w.rt).IsInitialized);
    EXPECT_NE(ServicesInit::Of(w.rt).App(), nullptr);
    EXPECT_TRUE(RemoteLog().empty());  // nothing fetches before the 2-second timer
    EXPECT_TRUE(w.bonus->CurrentValue());

    w.RunUntil(2.1);
    EXPECT_EQ(RemoteLog(), (Lines{"Request fetch", "Fetched", "Fetched activated", "Variables updated"}));
    EXPECT_FALSE(w.bonus->CurrentValue());
    EXPECT_EQ(w.offers->CurrentValue(), 7);
    EXPECT_EQ(w.bonus->GetValueSource(), Engine::RemoteValueSource::Remote);
    EXPECT_TRUE(ServicesInit::Of(w.rt).RemoteConfigFetched());
    EXPECT_EQ(ServicesInit::Of(w.rt).UserProperty("build"), "release");
    EXPECT_FALSE(ServicesInit::Of(w.rt).RemoteConfig().DeveloperMode());

    // The start-up timer has ended; the next fetch comes with focus and reads the file afresh.
    w.Remote(R"({"bonus_offers_enabled": true})");
    w.RunUntil(12.5);
    EXPECT_EQ(RemoteLog().size(), 4u);
    w.rt.App().SetFocus(false);
    w.rt.App().SetFocus(true);
    w.rt.Step(Step);
    EXPECT_EQ(RemoteLog().size(), 8u);
    EXPECT_TRUE(w.bonus->CurrentValue());
}

TEST_F(ServicesInitFixture, ADevelopmentBuildFetchesAfterTheShortDelay) {
    World w;
    w.rt.App().SetDevelopmentBuild(true);
    w.Remote(R"({"max_offers": "12"})");
    ServicesInit::Of(w.rt).SetDeterministicStartup(1);
    ServicesInit::Of(w.rt).Initialize();

    w.RunUntil(1.45);
    EXPECT_TRUE(RemoteLog().empty());
    w.RunUntil(1.55);
    EXPECT_EQ(RemoteLog().front(), "Request fetch");
    w.RunUntil(1.6);
    EXPECT_EQ(w.offers->CurrentValue(), 12);
    EXPECT_EQ(ServicesInit::Of(w.rt).UserProperty("build"), "development");
    EXPECT_TRUE(ServicesInit::Of(w.rt).RemoteConfig().DeveloperMode());
}

TEST_F(ServicesInitFixture, BadRemoteSettingsAreLoggedAndTheGameKeepsItsValues) {
    struct Case {
        std::string Text, Message;
        bool FetchFails;
        int Offers;
    };
    const std::vector<Case> cases = {
        {"not json", "remote_config.json is not valid JSON", true, 3},
        {"[1, 2]", "remote_config.json is not a JSON object", true, 3},
        {R"({"bonus_offers_enabled": null})", "the value of \"bonus_offers_enabled\" is not a string", true, 3},
        {R"({"max_offers": {"a": 1}})", "the value of \"max_offers\" is not a string", true, 3},
        {R"({"bonus_offers_enabled": 5, "max_offers": 9})",
         "Remote value of \"bonus_offers_enabled\" is not a bool for variable \"BonusOffersEnabled\"", false, 9},
        {R"({"bonus_offers_enabled": "yes", "max_offers": 2.5})", "is not a whole number for variable \"MaxOffers\"",
         false, 3},
        {R"({"bonus_offers_enabled": false, "max_offers": true})", "is not a whole number", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Reset();
        log.Sink.Clear();
        World w;
        w.Remote(c.Text);
        ServicesInit::Of(w.rt).SetDeterministicStartup(1);
        ServicesInit::Of(w.rt).Initialize();
        w.RunUntil(2.1);

        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, c.Message));
        Lines expected = c.FetchFails ? Lines{"Fetch failed or is still pending", "Variables updated"}
                                      : Lines{"Fetched", "Fetched activated", "Variables updated"};
        Lines got = RemoteLog();
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [&](const std::string& l) {
                                     return std::find(expected.begin(), expected.end(), l) == expected.end();
                                 }),
                  got.end());
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(ServicesInit::Of(w.rt).RemoteConfigFetched());
        EXPECT_EQ(w.bonus->CurrentValue(), c.Text.find("false") == std::string::npos);
        EXPECT_EQ(w.offers->CurrentValue(), c.Offers);
    }
}

TEST_F(ServicesInitFixture, AMissingFileGivenOnTheCommandLineFailsTheFetch) {
    World w;
    ServicesInit::Of(w.rt).SetRemoteConfigFile(w.dir / "elsewhere.json");
    ServicesInit::Of(w.rt).SetDeterministicStartup(1);
    ServicesInit::Of(w.rt).Initialize();
    w.RunUntil(2.1);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "elsewhere.json was not found"));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, Tag + "Fetch failed or is still pending"));
    EXPECT_TRUE(w.bonus->CurrentValue());

    // The same file, once it exists, is read at the next focus regain.
    Testing::WriteFile(w.dir / "elsewhere.json", R"({"max_offers": 4})");
    w.rt.App().SetFocus(false);
    w.rt.App().SetFocus(true);
    w.rt.Step(Step);
    EXPECT_EQ(w.offers->CurrentValue(), 4);
}

TEST_F(ServicesInitFixture, DeterministicStartupAppliesTheCheckAtItsFrameWhateverTheThreadTiming) {
    for (auto delay : {0ms, 80ms}) {
        SCOPED_TRACE(delay.count());
        Reset();
        World w;
        auto finished = std::make_shared<std::atomic<bool>>(false);
        ServicesInit::Of(w.rt).SetDependencyCheckForTests([delay, finished] {
            std::this_thread::sleep_for(delay);
            *finished = true;
            return ServicesInit::StatusAvailable;
        });
        ServicesInit::Of(w.rt).SetDeterministicStartup(5);
        ServicesInit::Of(w.rt).Initialize();
        for (int frame = 1; frame < 5; ++frame) {
            if (delay == 0ms)
                while (!*finished) std::this_thread::sleep_for(1ms);  // the worker is long done
            w.rt.Step(Step);
            EXPECT_FALSE(ServicesInit::Of(w.rt).IsInitialized) << "frame " << frame;
        }
        w.rt.Step(Step);
        EXPECT_EQ(w.rt.GetTime().FrameCount, 5u);
        EXPECT_TRUE(ServicesInit::Of(w.rt).IsInitialized);
    }
}

TEST_F(ServicesInitFixture, WithoutDeterminismTheCheckArrivesThroughTheFrameLoop) {
    World w;
    ServicesInit::Of(w.rt).Initialize();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(ServicesInit::Of(w.rt).IsInitialized);  // never set off the main thread
    for (int i = 0; i < 500 && !ServicesInit::Of(w.rt).IsInitialized; ++i) {
        w.rt.Step(Step);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(ServicesInit::Of(w.rt).IsInitialized);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Info, "service initialised"));
}

TEST_F(ServicesInitFixture, AFailedCheckKeepsTheServiceOffAndNothingIsFetched) {
    World w(false);  // no data folder: the service has nowhere to keep its files
    ServicesInit::Of(w.rt).SetDeterministicStartup(1);
    ServicesInit::Of(w.rt).Initialize();
    w.RunUntil(12);
    w.rt.App().SetFocus(false);
    w.rt.App().SetFocus(true);
    w.rt.Step(Step);
    EXPECT_FALSE(ServicesInit::Of(w.rt).IsInitialized);
    EXPECT_EQ(ServicesInit::Of(w.rt).App(), nullptr);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "UnavailableNoDataFolder"));
    EXPECT_TRUE(RemoteLog().empty());
    EXPECT_FALSE(ServicesInit::Of(w.rt).UserProperty("build"));
    EXPECT_TRUE(w.bonus->CurrentValue());
}

}  // namespace
