/*
 * Drives coroutines by hand through Runtime::Step and checks in which step they resume. Parent and
 * Child append to a shared log as they go, so its last entry tells which wait has been reached.
 * Routines start on a Host component, and the tests cover both running to the end and being cut
 * off with that host.
 */
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
struct Host : Component {};

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, AsyncOperationPtr op) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitForSeconds{0.5};
    log.push_back("seconds");
    co_await Child(log);
    log.push_back("after child");
    co_await op;
    log.push_back("async");
}
}  // namespace

TEST(Routines, WaitsForFramesSecondsChildrenAndOperations) {
    Runtime rt;
    GameObject& go = rt.CreateObject("host");
    auto& host = go.AddComponent<Host>();
    std::vector<std::string> log;
    auto op = std::make_shared<AsyncOperation>();
    host.StartRoutine(Parent(log, op));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs to its first wait at once
    rt.Step(0.1);
    EXPECT_EQ(log.back(), "frame");
    for (int i = 0; i < 4; ++i) rt.Step(0.1);
    EXPECT_EQ(log.back(), "frame");
    rt.Step(0.1);
    // The fifth step since "frame" completes the 0.5 s. The child then runs to its own first wait
    // within that same step, so "seconds" is no longer the last entry.
    EXPECT_EQ(log.back(), "child start");
    rt.Step(0.1);
    EXPECT_EQ(log.back(), "after child");
    rt.Step(0.1);
    EXPECT_EQ(log.back(), "after child");
    op->Complete();
    rt.Step(0.1);
    EXPECT_EQ(log.back(), "async");
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(Routines, StopWithTheirHostAndOnDeactivation) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& a = rt.CreateObject("a");
    a.AddComponent<Host>().StartRoutine(Child(log));
    GameObject& b = rt.CreateObject("b");
    b.AddComponent<Host>().StartRoutine(Child(log));
    rt.Destroy(a);
    b.SetActive(false);
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child start"}));
    EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(Routines, GameTimeWaitFollowsTimeScale) {
    Runtime rt;
    GameObject& go = rt.CreateObject("host");
    std::vector<std::string> log;
    // The log is a parameter, not a capture: the closure is a temporary that dies after this
    // statement, while the coroutine lives on.
    go.AddComponent<Host>().StartRoutine([](std::vector<std::string>& l) -> Routine {
        co_await WaitForSeconds{1.0};
        l.push_back("game");
    }(log));
    rt.GetTime().TimeScale = 0;
    for (int i = 0; i < 100; ++i) rt.Step(0.1);
    EXPECT_TRUE(log.empty());
    rt.GetTime().TimeScale = 2;
    // Five steps of 0.1 at scale 2 make 1.0 s of game time; the 100 steps at scale 0 added
    // nothing.
    for (int i = 0; i < 5; ++i) rt.Step(0.1);
    EXPECT_EQ(log.size(), 1u);
}
