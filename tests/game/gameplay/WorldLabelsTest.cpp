/*
 * Checks rising labels, particle effects and billboards by stepping a real runtime in frames of
 * 0.05 s. Labels and effects are taken from the runtime's object pool, play as frames pass and
 * hand themselves back at the end, which the tests see in the pool's active count. The billboard
 * test uses plain scene objects and a camera added late. Because time moves in whole frames, the
 * checks sit a little before or after a moment, not exactly on it.
 */
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ui/Billboard.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/gameplay/ui/WorldText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Gameplay::UI;
using Engine::Vector3;

namespace {

struct WorldLabelsTest : ::testing::Test {
    static constexpr double Dt = 0.05;
    // Steps whole frames until `seconds` more game time has passed.
    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. 0.15 / 0.05 comes out just under 3 in
        // floating point, and plain truncation would step two frames instead of three.
        for (int i = 0, n = int(seconds / Dt + 0.5); i < n; ++i) rt.Step(Dt);
    }
    // The reference stays usable after the label has gone back to the pool, since the object is
    // only deactivated there.
    WorldText& TakeLabel(const Vector3& at = {1, 2, 3}) {
        Engine::GameObject& obj = rt.Pool().Take(labelPrefab, at, Engine::Quaternion(1, 0, 0, 0));
        return *obj.GetComponent<WorldText>();
    }

    Engine::Runtime rt;
    // One prefab serves all labels of a test, so the pool can hand out the same instance again.
    Engine::Prefab labelPrefab = WorldText::MakePrefab();
};

}  // namespace

TEST_F(WorldLabelsTest, LabelRisesFadesAndReturnsToThePool) {
    WorldText& label = TakeLabel();
    Engine::Transform& t = label.GetTransform();
    Engine::UI::Text& text = *label.Label();
    label.Animate("+5", Engine::Color{1, 0.5f, 0, 0.2f}, 2.5f, 6);
    EXPECT_EQ(text.Value, "+5");
    EXPECT_FLOAT_EQ(text.TextColor.A, 1);  // full opacity whatever the colour says
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0);

    Advance(2.5);
    // Taken at y = 2, it ends at 8, a rise of 6.
    EXPECT_NEAR(t.Position().y, 8, 1e-4);  // risen by the offset, and stays there
    EXPECT_NEAR(t.Position().x, 1, 1e-6);
    Advance(3.2);  // 5.7 s: the fade begins
    EXPECT_NEAR(t.Position().y, 8, 1e-4);
    EXPECT_FLOAT_EQ(text.Alpha, 1);
    EXPECT_EQ(rt.Pool().ActiveCount(), 1u);
    // Now at 5.85 s, inside the fade. Only the bounds are checked, so the shape of the fade is
    // left open.
    Advance(0.15);
    EXPECT_GT(text.Alpha, 0);
    EXPECT_LT(text.Alpha, 1);
    Advance(0.2);  // just past 6 s
    EXPECT_FLOAT_EQ(text.Alpha, 0);
    EXPECT_EQ(rt.Pool().ActiveCount(), 0u);
    EXPECT_FALSE(label.GetGameObject().IsActiveSelf());

    // Taken again, the same label starts over from full opacity.
    WorldText& again = TakeLabel({0, 0, 0});
    // Being the same instance, it also keeps `text` valid for the checks below.
    EXPECT_EQ(&again, &label);
    again.Animate("2xp", Engine::Color{}, 1.5f, 2);
    EXPECT_FLOAT_EQ(text.Alpha, 1);
    Advance(2);
    EXPECT_EQ(rt.Pool().ActiveCount(), 0u);
}

TEST_F(WorldLabelsTest, LabelReachesFullSizeAfterAFixedTimeWhateverItsDuration) {
    for (float duration : {0.5f, 1.5f, 2.5f}) {
        SCOPED_TRACE(duration);
        WorldText& label = TakeLabel();
        label.Animate("1", Engine::Color{}, duration, 4);
        Advance(0.15);
        EXPECT_GT(label.GetTransform().LocalScale().x, 0);
        EXPECT_LT(label.GetTransform().LocalScale().x, 1);
        Advance(0.15);
        EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 1);
        // Lets the label return to the pool, so the next duration starts with none active.
        Advance(4);
        EXPECT_EQ(rt.Pool().ActiveCount(), 0u);
    }
}

TEST_F(WorldLabelsTest, LabelDisabledMidwayStopsAndIsNotReturnedByItsAnimation) {
    WorldText& label = TakeLabel();
    label.Animate("+1", Engine::Color{}, 2.5f, 6);
    Advance(1);
    const float y = label.GetTransform().Position().y;
    label.GetGameObject().SetActive(false);
    EXPECT_FALSE(label.IsAnimating());
    label.GetGameObject().SetActive(true);
    // Longer than the 6 s this animation takes in the first test, so one that resumed on
    // reactivation would have moved the label and returned it.
    Advance(7);
    EXPECT_FLOAT_EQ(label.GetTransform().Position().y, y);
    EXPECT_EQ(rt.Pool().ActiveCount(), 1u);  // still the caller's
}

TEST_F(WorldLabelsTest, ParticleEffectFollowsItsTargetThenReturnsItself) {
    struct Case {
        // Lifetime is the expected result: an override above zero wins, while zero or a negative
        // value falls back to the system's own duration. So 1.0 with 0.5 gives 0.5, and 2.0 with
        // 0.0 gives 2.0.
        float SystemDuration, OverrideDuration, Lifetime;
    };
    for (const Case& c : {Case{1.0f, -1.0f, 1.0f}, Case{1.0f, 0.5f, 0.5f}, Case{2.0f, 0.0f, 2.0f}}) {
        SCOPED_TRACE(c.OverrideDuration);
        // The pool reuses instances by prefab name: one name per setup.
        Engine::Prefab prefab = ParticleEffect::MakePrefab(
            "LevelUp" + std::to_string(c.OverrideDuration), c.SystemDuration, c.OverrideDuration);
        Engine::GameObject& worker = rt.CreateObject("worker");
        Engine::GameObject& obj = rt.Pool().Take(prefab, Vector3(0), Engine::Quaternion(1, 0, 0, 0));
        auto& effect = *obj.GetComponent<ParticleEffect>();
        effect.Play(&worker.GetTransform(), {0, 1, 0});
        EXPECT_TRUE(effect.System()->IsPlaying());
        // Play places the effect at target plus offset at once, before a frame has passed.
        EXPECT_EQ(obj.GetTransform().Position(), Vector3(0, 1, 0));

        worker.GetTransform().SetPosition({5, 0, 2});
        // Stops two frames short of the end; the 0.15 s further down crosses it by one frame.
        Advance(c.Lifetime - 0.1);
        EXPECT_EQ(obj.GetTransform().Position(), Vector3(5, 1, 2));
        EXPECT_TRUE(obj.IsActiveSelf());
        rt.Destroy(worker);  // a vanished target leaves the effect in place
        Advance(0.15);
        EXPECT_FALSE(obj.IsActiveSelf());
        EXPECT_FALSE(effect.System()->IsPlaying());
        EXPECT_EQ(rt.Pool().ActiveCount(), 0u);
    }
}

TEST_F(WorldLabelsTest, BillboardCopiesTheMainCameraRotation) {
    Engine::GameObject& sign = rt.CreateObject("sign");
    sign.AddComponent<Billboard>();
    rt.Step(Dt);  // no camera yet: nothing happens
    EXPECT_EQ(sign.GetTransform().Rotation(), Engine::Quaternion(1, 0, 0, 0));

    Engine::GameObject& camObj = rt.CreateObject("camera");
    // The billboard looks for the main camera, so the tag has to be set before the next step.
    camObj.AddComponent<Engine::Camera>().Tag = std::string(Engine::Camera::MainCameraTag);
    camObj.GetTransform().SetEulerAngles({40, 30, 0});
    rt.Step(Dt);  // picks the camera up
    rt.Step(Dt);
    const Engine::Quaternion want = camObj.GetTransform().Rotation();
    const Engine::Quaternion got = sign.GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(glm::abs(glm::dot(want, got)), 1, 1e-5);
}
