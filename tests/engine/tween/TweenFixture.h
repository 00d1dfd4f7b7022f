#pragma once
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Testing {

// A runtime for scene objects and a tween manager stepped by hand.
class TweenFixture : public testing::Test {
protected:
    // One frame of `dt` real seconds; game time moves by dt * timeScale.
    void Frame(double dt, double timeScale = 1) { M.Step(dt * timeScale, dt); }
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    Transform& NewTransform(const char* name = "t") { return rt.CreateObject(name).GetTransform(); }
    // A float the tests tween through DoValue.
    Tween Value01(float& v, double duration = 1) {
        return M.DoValue<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, duration).SetEase(Ease::Linear);
    }

    Runtime rt;
    TweenManager M;
    std::string Log;
};

}  // namespace Engine::Testing
