#include "engine/Runtime.h"
#include "engine/physics/SpringFollower.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
struct SpringFollowerTest : ::testing::Test {
    Runtime rt;
    SpringFollowerTest() {
        rt.Scenes().Register("Test", [](Scene&) {});
        rt.Scenes().LoadScene("Test");
    }
    SpringFollower& MakeBody(const Vector3& at) {
        GameObject& go = rt.CreateObject("body");
        go.GetTransform().SetPosition(at);
        return go.AddComponent<SpringFollower>();
    }
};

// A target that drives in a curve, as a truck's leading point does.
Vector3 TargetAt(double t) { return {float(4 * t), 0, float(3 * std::sin(t))}; }

// Runs `seconds` at `fps` with a moving target and returns where the body ended up.
Vector3 RunAt(double fps, double seconds) {
    Runtime rt;
    rt.Scenes().Register("Test", [](Scene&) {});
    rt.Scenes().LoadScene("Test");
    GameObject& go = rt.CreateObject("body");
    auto& body = go.AddComponent<SpringFollower>();
    body.MaxDistance = 2;
    body.SetTarget(TargetAt(0));
    body.Teleport(TargetAt(0));
    int frames = int(std::lround(seconds * fps));
    for (int i = 1; i <= frames; ++i) {
        body.SetTarget(TargetAt(i / fps));
        rt.Step(1 / fps);
    }
    return go.GetTransform().Position();
}
}  // namespace

TEST_F(SpringFollowerTest, SettlesOnAStillTarget) {
    SpringFollower& body = MakeBody({0, 0, 0});
    body.SetTarget({5, 1, -2});
    rt.Step(1.0 / 60);
    Vector3 early = body.GetTransform().Position();
    EXPECT_GT(glm::length(early), 0.0f);
    EXPECT_LT(glm::length(early), 0.5f) << "a spring, not a snap";
    for (int i = 0; i < 600; ++i) rt.Step(1.0 / 60);
    EXPECT_LT(glm::length(body.GetTransform().Position() - Vector3(5, 1, -2)), 1e-3f);
    EXPECT_LT(glm::length(body.Velocity()), 1e-3f);
    // At rest it sits exactly on the target (and stops integrating); a move wakes it.
    for (int i = 0; i < 600; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(5, 1, -2));
    EXPECT_EQ(body.Velocity(), Vector3(0));
    body.SetTarget({6, 1, -2});
    rt.Step(1.0 / 60);
    const float x = body.GetTransform().Position().x;
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 5.5f) << "a spring again, not a snap";
}

TEST_F(SpringFollowerTest, SameMotionAtAnyFrameRate) {
    Vector3 reference = RunAt(120, 3);
    for (double fps : {24.0, 30.0, 60.0, 144.0, 240.0}) {
        Vector3 p = RunAt(fps, 3);
        EXPECT_LT(glm::length(p - reference), 0.003f) << fps << " fps";
    }
    // And it does follow: close behind the moving target, not left at the start.
    EXPECT_LT(glm::length(reference - TargetAt(3)), 1.0f);
}

TEST_F(SpringFollowerTest, NeverLagsBeyondMaxDistance) {
    SpringFollower& body = MakeBody({0, 0, 0});
    body.MaxDistance = 1.5f;
    body.SetTarget({0, 0, 0});
    rt.Step(1.0 / 60);
    body.SetTarget({100, 0, 0});  // a jump
    for (int i = 0; i < 30; ++i) {
        rt.Step(1.0 / 60);
        ASSERT_LE(glm::distance(body.GetTransform().Position(), Vector3(100, 0, 0)), 1.5f + 1e-3f) << "frame " << i;
    }
    // Following an object: its position wins over the point target.
    GameObject& lead = rt.CreateObject("lead");
    lead.GetTransform().SetPosition({100, 0, 10});
    body.SetTargetObject(&lead);
    EXPECT_EQ(body.Target(), Vector3(100, 0, 10));
    Testing::AllocationGuard guard;
    for (int i = 0; i < 600; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_LT(glm::distance(body.GetTransform().Position(), Vector3(100, 0, 10)), 1e-3f);
    rt.Destroy(lead);
    rt.Step(1.0 / 60);
    EXPECT_EQ(body.Target(), Vector3(100, 0, 0)) << "back to the point once the object is gone";
}
