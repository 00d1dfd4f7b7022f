/*
 * Drives an animator on a real game object through the runtime's steps and checks which clip
 * plays, how far it has got and which events reach the listener. Clips and trigger transitions are
 * set up once in the fixture, and the tests then change clips by trigger or by name. Event counts
 * come from the recording listener, whose callback can also interfere in the middle of a step.
 */
#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Listener : IAnimationEventListener {
    std::vector<std::string> Events;
    std::function<void()> OnHit;
    void OnAnimationEvent(std::string_view name) override {
        // The name is copied, as a string_view need not outlive the call. It is recorded before
        // OnHit runs, because that callback may destroy the animator.
        Events.emplace_back(name);
        if (OnHit) OnHit();
    }
};

struct AnimatorTest : ::testing::Test {
    Runtime rt;
    Listener listener;
    // Not owned here: the pointer dangles once the game object is destroyed.
    Animator* animator = nullptr;

    AnimatorTest() {
        rt.Scenes().Register("Test", [](Scene&) {});
        rt.Scenes().LoadScene("Test");
        animator = &rt.CreateObject("worker").AddComponent<Animator>();
        animator->AddClip({.Name = "Idle", .Length = 2});
        // With a length of 1 and normal speed, the hit falls at 0.6, 1.6, 2.6 and so on.
        animator->AddClip({.Name = "Chop", .Length = 1, .SpeedParameter = "ChopSpeedMultiplier", .Events = {{0.6f, "Hit"}}});
        animator->AddClip({.Name = "Walk", .Length = 0.8f});
        animator->AddTriggerTransition("Chop", "Chop");
        animator->AddTriggerTransition("Walk", "Walk");
        animator->SetEventListener(&listener);
    }
    void Run(double seconds, double step = 1.0 / 60) {
        // The small tolerance stops rounding in the running sum from adding a step. Whole steps
        // are run, so the time can overshoot: Run(3.1, 1.1) makes three steps and covers 3.3
        // seconds.
        for (double t = 0; t < seconds - 1e-9; t += step) rt.Step(step);
    }
};

}  // namespace

TEST_F(AnimatorTest, TriggersSwitchClipsByTheTable) {
    EXPECT_TRUE(animator->IsPlaying("Idle")) << "the first clip plays from the start";
    EXPECT_TRUE(animator->SetTrigger(Animator::StringToHash("Chop")));
    EXPECT_EQ(animator->CurrentClip()->Name, "Chop");
    Run(0.5);
    // Triggering the clip already playing returns false and does not rewind it, so the time stays
    // at 0.5.
    EXPECT_FALSE(animator->SetTrigger("Chop")) << "the playing clip keeps its rhythm";
    EXPECT_NEAR(animator->ClipTime(), 0.5f, 1e-3f);
    // An unknown trigger is refused and leaves the current clip alone.
    EXPECT_FALSE(animator->SetTrigger("Jump"));
    EXPECT_TRUE(animator->IsPlaying("Chop"));
    EXPECT_TRUE(animator->SetTrigger("Walk"));
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_TRUE(animator->Play("Idle"));
    EXPECT_EQ(animator->ClipTime(), 0.0f);
    static_assert(Animator::StringToHash("Chop") != Animator::StringToHash("Walk"));
}

TEST_F(AnimatorTest, HitFiresOncePerLoopAndFasterWithTheMultiplier) {
    struct Case {
        float Multiplier;  // < 0: never set
        double Step;
        size_t Hits;
    };
    // At double speed 3.1 seconds cover 6.2 of the clip, giving hits from 0.6 to 5.6, six in all;
    // at half speed 1.55 is reached, giving one. Steps of 1.1 are longer than the clip, yet none
    // of the hits may be lost. The case that never sets the multiplier must come first, since a
    // set value stays for later cases.
    const Case cases[] = {{-1, 1.0 / 60, 3}, {1, 1.0 / 30, 3}, {2, 1.0 / 60, 6}, {0.5f, 1.0 / 60, 1}, {1, 1.1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "multiplier " << c.Multiplier << " step " << c.Step);
        if (c.Multiplier >= 0) animator->SetFloat("ChopSpeedMultiplier", c.Multiplier);
        animator->Play("Chop");
        listener.Events.clear();
        Run(3.1, c.Step);
        EXPECT_EQ(listener.Events, std::vector<std::string>(c.Hits, "Hit"));
    }
    animator->SetFloat("ChopSpeedMultiplier", 1);
    animator->Play("Chop");
    listener.Events.clear();
    rt.GetTime().TimeScale = 0;  // paused game time: no hits
    Run(2);
    EXPECT_TRUE(listener.Events.empty());
}

TEST_F(AnimatorTest, ListenerMaySwitchClipsOrDestroyTheObject) {
    // Both events share one time, so a single step reaches both and B is still due when A's
    // callback runs.
    animator->AddClip({.Name = "Busy", .Length = 1, .Events = {{0.1f, "A"}, {0.1f, "B"}}});
    animator->Play("Busy");
    listener.OnHit = [&] { animator->Play("Idle"); };
    Run(0.2);
    EXPECT_EQ(listener.Events, std::vector<std::string>{"A"}) << "events of the old clip stop once it is left";
    EXPECT_TRUE(animator->IsPlaying("Idle"));

    // After the object is destroyed only this reference may be asked about it; it turns false,
    // while the raw pointer would dangle.
    Ref<Animator> ref(animator);
    listener.Events.clear();
    listener.OnHit = [&] { rt.Destroy(animator->GetGameObject()); };
    animator->Play("Busy");
    Run(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(listener.Events, std::vector<std::string>{"A"});
}
