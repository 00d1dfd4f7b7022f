/*
 * Runs two decorative animations step by step and reads the angles they leave on their transforms.
 * The spinner follows real time and must turn with the time scale at 0, while the turbine is
 * checked against game time. Expected angles come from step counts at 60 per second.
 */
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/styles/SpinningView.h"
#include "game/ui/styles/WindTurbineAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float Angle(const Engine::Transform& t, int axis) {
    float a = t.LocalEulerAngles()[axis];
    // Brings negative angles into the range from 0 to 360: -15 + 720 = 705, which leaves 345.
    return std::fmod(a + 720.0f, 360.0f);
}

TEST(SharedWidgets, TheSpinnerTurnsOnTheRealClockAlsoWhileTheGameStandsStill) {
    Engine::Runtime rt;
    rt.Scenes().Register("S", [](Engine::Scene&) {});
    rt.Scenes().LoadScene("S");
    Engine::GameObject& obj = rt.CreateObject("Spinner");
    obj.AddComponent<UI::Styles::SpinningView>(&obj.GetTransform());
    rt.GetTime().TimeScale = 0;
    for (int i = 0; i < 90; ++i) rt.Step(1.0 / 60);  // 1.5 s: a quarter turn
    EXPECT_NEAR(Angle(obj.GetTransform(), 2), 90, 1.0);
    obj.SetActive(false);
    obj.SetActive(true);  // starts over from no rotation
    EXPECT_NEAR(Angle(obj.GetTransform(), 2), 0, 1e-3);

    // Nobody looking (a headless run): the glow rests, and turns again once shown anew.
    rt.SetPresenting(false);
    // The presenting flag is set before the object is switched off and on, because showing it anew
    // is what takes the flag into account.
    obj.SetActive(false);
    obj.SetActive(true);
    for (int i = 0; i < 90; ++i) rt.Step(1.0 / 60);
    EXPECT_NEAR(Angle(obj.GetTransform(), 2), 0, 1e-3);
    // Resting means no active tween at all, not one that stands still.
    EXPECT_EQ(rt.Tweens().ActiveCount(), 0u);
    rt.SetPresenting(true);
    obj.SetActive(false);
    obj.SetActive(true);
    for (int i = 0; i < 90; ++i) rt.Step(1.0 / 60);
    EXPECT_NEAR(Angle(obj.GetTransform(), 2), 90, 1.0);
}

TEST(SharedWidgets, TheTurbinesRotorAndHeadMoveOnGameTime) {
    Engine::Runtime rt;
    rt.Scenes().Register("S", [](Engine::Scene&) {});
    rt.Scenes().LoadScene("S");
    Engine::GameObject& head = rt.CreateObject("Head");
    Engine::GameObject& rotor = rt.CreateObject("Rotor", nullptr, &head.GetTransform());
    rt.CreateObject("Turbine").AddComponent<UI::Styles::WindTurbineAnimation>(&head.GetTransform(), &rotor.GetTransform());
    for (int i = 0; i < 48; ++i) rt.Step(1.0 / 60);  // 0.8 s: one step of the rotor
    // 345 is 15° backwards from 0.
    EXPECT_NEAR(Angle(rotor.GetTransform(), 2), 345, 0.5);
    // 192 steps are 3.2 s, on top of the 0.8 s already run.
    for (int i = 0; i < 192; ++i) rt.Step(1.0 / 60);  // 4 s in: the head looks 15° aside
    EXPECT_NEAR(Angle(head.GetTransform(), 1), 15, 0.5);
}

}  // namespace
