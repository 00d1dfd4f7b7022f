/*
 * Drives two workforce timers with hand-stepped frames: the refresh of the hire list and the check
 * of the level-up flag. Each component sits on a game object and writes to the fixture's shared
 * model, whose flags show whether a check ran. Destroying the object and stepping one more frame
 * must end the checks.
 */
#include "engine/Runtime.h"
#include "game/gameplay/WorkforceFixture.h"
#include "game/gameplay/systems/LumberjackFlagsCheckSystem.h"
#include "game/services/HireableLumberjacksService.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct WorkforceTimers : Testing::WorkforceFixture {
    static constexpr double Now = 1'700'000'000.25;
    static constexpr double Frame = 1.0 / 60;

    Engine::GameObject& Object() { return rt.CreateObject("workforce", &rt.Scenes().KeepAcrossLoadsScene()); }
    void Run(double seconds) {
        // Adding 0.5 rounds to whole frames, so 1.1 seconds gives 66 frames even if the division
        // lands just below 66.
        for (int i = 0; i < int(seconds / Frame + 0.5); ++i) rt.Step(Frame);
    }
};

}  // namespace

TEST_F(WorkforceTimers, TheHireListRefreshesOnlyOnceMoreThanEightHoursHavePassed) {
    rt.Clock().UseSimulated(Now);
    auto& service = Object().AddComponent<Services::HireableLumberjacksService>(&model);
    const int now = rt.Clock().NowSeconds();
    struct Case {
        int Elapsed;
        bool Refreshes;
    };
    // Eight hours is 28800 seconds and the comparison is strict, so 28801 refreshes. An elapsed
    // time of -5 means a timestamp in the future.
    for (Case c : {Case{28799, false}, Case{28800, false}, Case{28801, true}, Case{-5, false}}) {
        model.HireableLumberjacks.clear();
        model.NewLumberjacksInShop.SetValue(false);
        model.LastShopUpdateTimestamp.SetValue(now - c.Elapsed);
        service.Tick();
        EXPECT_EQ(model.HireableLumberjacks.size(), c.Refreshes ? 4u : 0u) << c.Elapsed;
        EXPECT_EQ(model.NewLumberjacksInShop.Value(), c.Refreshes) << c.Elapsed;
        EXPECT_EQ(model.LastShopUpdateTimestamp.Value(), c.Refreshes ? now : now - c.Elapsed) << c.Elapsed;
    }
    // A timestamp from an edited save at the bottom of the int range must not overflow.
    model.LastShopUpdateTimestamp.SetValue(INT_MIN);
    // The elapsed time here is about 3.85 billion seconds, more than a 32-bit int can hold.
    service.Tick();
    EXPECT_EQ(model.LastShopUpdateTimestamp.Value(), now);
}

TEST_F(WorkforceTimers, ServiceFillsANewGamesHireListOnItsFirstFrameAndChecksEverySecond) {
    rt.Clock().UseSimulated(Now);
    auto& go = Object();
    go.AddComponent<Services::HireableLumberjacksService>(&model);
    rt.Step(Frame);
    EXPECT_EQ(model.HireableLumberjacks.size(), 4u);
    EXPECT_TRUE(model.NewLumberjacksInShop.Value());

    model.NewLumberjacksInShop.SetValue(false);
    // Exactly 28800 seconds is not enough, so the refresh depends on the following frames carrying
    // the clock past it.
    rt.Clock().Shift(28800);
    Run(1.1);
    EXPECT_TRUE(model.NewLumberjacksInShop.Value());

    rt.Destroy(go);
    rt.Step(Frame);
    model.NewLumberjacksInShop.SetValue(false);
    // 30000 seconds is past the limit, so a service that still ticked would set the flag.
    rt.Clock().Shift(30000);
    Run(2);
    EXPECT_FALSE(model.NewLumberjacksInShop.Value());
}

TEST_F(WorkforceTimers, FlagCheckRunsOnTheFirstFrameAndThenEveryTwoSeconds) {
    auto ready = Worker("Ready");
    ready.Experience = 10;
    model.AddInactiveLumberjack(ready);
    coins.Amount.SetValue(5);
    auto& go = Object();
    go.AddComponent<Gameplay::Systems::LumberjackFlagsCheckSystem>(&model);
    rt.Step(Frame);
    EXPECT_TRUE(model.AnyLevelUpInactiveAvailable.Value());

    coins.Amount.SetValue(4);
    // 1.8 seconds stays inside the two-second interval, so the flag is still the old one; 0.4 more
    // passes it.
    Run(1.8);
    EXPECT_TRUE(model.AnyLevelUpInactiveAvailable.Value());
    Run(0.4);
    EXPECT_FALSE(model.AnyLevelUpInactiveAvailable.Value());

    rt.Destroy(go);
    rt.Step(Frame);
    // Five coins made the flag true before, so a check that still ran would raise it again.
    coins.Amount.SetValue(5);
    Run(4);
    EXPECT_FALSE(model.AnyLevelUpInactiveAvailable.Value());
}
