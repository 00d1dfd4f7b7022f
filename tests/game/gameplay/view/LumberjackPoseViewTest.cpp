/*
 * Checks the limb poses of a worker character by where its axe blade, hands and feet end up in
 * space. Clips are chosen on the animator, the pose view turns the clip and its time into part
 * rotations, and the tests transform fixed points of those parts to measure the outcome. Some
 * tests step only the pose view for exact control of time; those about hit events, presenting and
 * allocations step the whole runtime. The swing tests also tie the picture to the game, as the
 * blade must be down in the frame a hit is reported.
 */
#include "game/gameplay/view/lumberjacks/LumberjackPoseView.h"

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/reactive/AllocationCounter.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Gameplay::View::Lumberjacks;
namespace S = Visuals::LowPolyShapes;
using Part = S::WorkerPart;

namespace {

constexpr float Frame = 1.0f / 60;

// Builds one character from its prefab for each test. The pointers belong to components of that
// character, so they are valid only as long as rt keeps it.
struct PoseFixture : ::testing::Test {
    Engine::Runtime rt;
    Engine::GameObject* character = nullptr;
    LumberjackCharacterView* view = nullptr;
    LumberjackPoseView* pose = nullptr;
    Engine::Animator* animator = nullptr;

    void SetUp() override {
        character = &rt.CreateObject("Character");
        LumberjackCharacterView::MakePrefab().Build(*character);
        view = character->GetComponent<LumberjackCharacterView>();
        pose = character->GetComponent<LumberjackPoseView>();
        ASSERT_TRUE(view && pose);
        animator = view->Animator();
        rt.Step(Frame);
    }
    // Gives the live transform of a part, so a point read through it reflects the latest pose
    // step.
    Engine::Transform& PartOf(Part part) { return view->PartRenderer(part)->GetTransform(); }
    // In the character's space (it stands at the origin, unturned).
    Engine::Vector3 Blade() { return PartOf(Part::AxeArm).TransformPoint(S::WorkerAxeBlade); }
    // The point lies 0.8 below the leg's origin in the leg's own space, so turning the leg carries
    // it along. Hand does the same with 0.38 for an arm.
    Engine::Vector3 Foot(Part leg) { return PartOf(leg).TransformPoint({0, -0.8f, 0}); }
    Engine::Vector3 Hand(Part arm) { return PartOf(arm).TransformPoint({0, -0.38f, 0}); }
    // Shows `clip` at `time` with any blend into it finished.
    void ShowAt(const char* clip, float time) {
        // The order matters: a full second of pose time finishes the blend, then the clip is moved
        // to the wanted time, and a step of zero applies that pose without adding time.
        animator->Play(clip);
        pose->Step(1.0f);
        animator->Advance(time);
        pose->Step(0);
    }
};

// A swing clip with its length and the moment of its hit, both in seconds from the clip's start.
struct SwingCase {
    const char* Clip;
    float Length, HitAt;
};
const SwingCase Swings[] = {
    {LumberjackCharacterView::ChopClip, LumberjackCharacterView::ChopClipSeconds, LumberjackCharacterView::ChopHitAt},
    {LumberjackCharacterView::TruncateClip, LumberjackCharacterView::TruncateClipSeconds, LumberjackCharacterView::TruncateHitAt},
};

TEST_F(PoseFixture, TheBladeStrikesAtTheHitTimeAndIsRaisedHalfAClipBefore) {
    // Indexed like Swings: 0 is the chop, 1 the cut.
    float strikeHeight[2] = {};
    for (int c = 0; c < 2; ++c) {
        const SwingCase& s = Swings[c];
        SCOPED_TRACE(s.Clip);
        ShowAt(s.Clip, s.HitAt);
        const Engine::Vector3 strike = Blade();
        strikeHeight[c] = strike.y;
        EXPECT_GT(strike.z, 0.5f) << "the blade lands in front of the worker";
        EXPECT_LT(strike.y, 1.1f);

        ShowAt(s.Clip, s.HitAt - s.Length / 2);
        EXPECT_GT(Blade().y, 1.6f) << "raised";
        // Two frames ahead of the hit the blade must still be visibly higher, so a blade that
        // merely rests at the bottom doesn't pass.
        ShowAt(s.Clip, s.HitAt - 2 * Frame);
        EXPECT_GT(Blade().y, strike.y + 0.05f) << "still coming down just before the hit";

        // Nowhere in the clip does the blade go lower than at the hit.
        float lowest = 1e9f;
        // Samples the clip at 200 even steps, each posed afresh with its blend finished.
        for (float t = 0; t < s.Length; t += s.Length / 200) {
            ShowAt(s.Clip, t);
            lowest = std::min(lowest, Blade().y);
        }
        EXPECT_GE(lowest, strike.y - 1e-3f);
    }
    EXPECT_LT(strikeHeight[1], strikeHeight[0] - 0.2f) << "the cut goes lower than the chop";
}

TEST_F(PoseFixture, InTheFrameTheGameCountsAHitTheBladeIsDownAlsoAtAnotherSwingSpeed) {
    auto* listener = view->AnimationEventListener();
    for (const SwingCase& s : Swings) {
        SCOPED_TRACE(s.Clip);
        const bool chop = std::string(s.Clip) == LumberjackCharacterView::ChopClip;
        ShowAt(s.Clip, s.HitAt);
        // The reference height comes from the pose at the exact hit time, before the speed is
        // changed.
        const float strike = Blade().y;
        // At 1.7 times the speed the hit need not fall on a frame boundary, yet the frame that
        // reports it must still show the blade at its lowest.
        animator->SetFloat(chop ? "ChopSpeedMultiplier" : "TruncateSpeedMultiplier", 1.7f);
        animator->Play(s.Clip);
        int hits = 0;
        bool hitThisFrame = false;
        auto sub = (chop ? listener->OnChopFinished() : listener->OnTruncateFinished()).Subscribe([&](const Engine::Rx::Unit&) {
            ++hits;
            hitThisFrame = true;
        });
        // Four seconds of frames, enough for the clip to come round and strike at least twice.
        for (int i = 0; i < 240; ++i) {
            hitThisFrame = false;
            rt.Step(Frame);
            if (hitThisFrame) {
                EXPECT_NEAR(Blade().y, strike, 1e-3f) << "hit " << hits;
            }
        }
        // The handler writes to hits and hitThisFrame by reference, so it must be gone before they
        // leave scope.
        sub.Dispose();
        EXPECT_GE(hits, 2);
    }
}

TEST_F(PoseFixture, WalkingLegsSwingOppositeWithAStrideThatFollowsMoveSpeed) {
    animator->Play(LumberjackCharacterView::WalkClip);
    // Counts the steps (the left foot passing the right) over two seconds.
    auto walk = [&](float moveSpeed, float* reach = nullptr) {
        animator->SetFloat("MoveSpeed", moveSpeed);
        // One second at the new speed lets the stride settle before anything is measured.
        pose->Step(1.0f);
        int crossings = 0;
        float previous = 0, widest = 0;
        // Each arm swings against the leg on its side: their forward motions anti-correlate.
        float freeArmWithLeftLeg = 0, axeArmWithRightLeg = 0;
        Engine::Vector3 lastFree = Hand(Part::FreeArm), lastAxe = Hand(Part::AxeArm);
        float lastLeft = Foot(Part::LeftLeg).z, lastRight = Foot(Part::RightLeg).z;
        for (int i = 0; i < 120; ++i) {
            pose->Step(Frame);
            const float left = Foot(Part::LeftLeg).z, right = Foot(Part::RightLeg).z;
            EXPECT_NEAR(left, -right, 0.02f);
            // Adds up the products of the two forward movements per frame. Moving opposite ways
            // gives negative products, so a negative sum means the arm swings against the leg.
            freeArmWithLeftLeg += (Hand(Part::FreeArm).z - lastFree.z) * (left - lastLeft);
            axeArmWithRightLeg += (Hand(Part::AxeArm).z - lastAxe.z) * (right - lastRight);
            lastFree = Hand(Part::FreeArm);
            lastAxe = Hand(Part::AxeArm);
            lastLeft = left;
            lastRight = right;
            // The feet mirror each other around zero, so a sign change of the left foot is the
            // moment it passes the right. The first frame is left out because previous holds no
            // measured position yet.
            if (i > 0 && (left > 0) != (previous > 0)) ++crossings;
            previous = left;
            widest = std::max(widest, std::abs(left));
        }
        // Standing still, the products are about zero and their sign says nothing.
        if (moveSpeed > 0) {
            EXPECT_LT(freeArmWithLeftLeg, 0.0f);
            EXPECT_LT(axeArmWithRightLeg, 0.0f);
        }
        if (reach) *reach = widest;
        return crossings;
    };
    float reach = 0;
    const int slow = walk(0.4f, &reach);
    EXPECT_GT(reach, 0.25f);
    const int fast = walk(0.8f);
    EXPECT_GE(slow, 3);
    // Twice the speed should give twice the steps. Crossings are whole numbers, so the ratio is
    // coarse: 3 and 7 would give 2.33, which is still accepted.
    EXPECT_NEAR(float(fast) / float(slow), 2.0f, 0.4f);
    // Walking in place at no speed: the legs settle straight instead of marching.
    walk(0.0f, &reach);
    EXPECT_LT(reach, 0.01f);
}

TEST_F(PoseFixture, CarryingHoldsBothHandsForwardAndUpAndIdleBarelyMoves) {
    animator->SetFloat("MoveSpeed", 0.4f);
    ShowAt(LumberjackCharacterView::CarryClip, 0.3f);
    for (Part arm : {Part::AxeArm, Part::FreeArm}) {
        EXPECT_GT(Hand(arm).z, 0.3f) << S::WorkerPartName(arm);
        EXPECT_GT(Hand(arm).y, 1.1f) << S::WorkerPartName(arm);
    }
    // Idle is measured at no speed, so that the stride left from carrying doesn't count as
    // movement.
    animator->SetFloat("MoveSpeed", 0.0f);
    ShowAt(LumberjackCharacterView::IdleClip, 0);
    const Engine::Vector3 hand = Hand(Part::FreeArm);
    float moved = 0;
    // Tracks the greatest distance from the first pose over four seconds; the two limits below
    // demand some movement, but little.
    for (int i = 0; i < 240; ++i) {
        pose->Step(Frame);
        moved = std::max(moved, glm::length(Hand(Part::FreeArm) - hand));
    }
    EXPECT_GT(moved, 0.003f) << "breathing";
    EXPECT_LT(moved, 0.06f);
}

TEST_F(PoseFixture, AClipChangeBlendsInsteadOfSnapping) {
    animator->SetFloat("MoveSpeed", 0.4f);
    ShowAt(LumberjackCharacterView::WalkClip, 0);
    const Engine::Quaternion walking = PartOf(Part::AxeArm).LocalRotation();
    animator->Play(LumberjackCharacterView::ChopClip);
    pose->Step(Frame);
    // The angle of the turn that leads from the walking rotation to the present one. A snap into
    // the raised axe would make it large in this single frame, and a missing blend step would
    // leave it near zero.
    const float firstFrame = glm::degrees(glm::angle(PartOf(Part::AxeArm).LocalRotation() * glm::inverse(walking)));
    EXPECT_GT(firstFrame, 1.0f);
    EXPECT_LT(firstFrame, 45.0f);
    // Half a second more, by which time the blend must be over.
    for (int i = 0; i < 30; ++i) pose->Step(Frame);
    EXPECT_GT(Blade().y, 1.6f) << "arrived at the raised axe the chop shows there";
}

TEST_F(PoseFixture, LimbsRestWhileNobodySeesTheFramesAndMoveAgainWhenShown) {
    animator->SetFloat("MoveSpeed", 0.4f);
    ShowAt(LumberjackCharacterView::WalkClip, 0);
    rt.SetPresenting(false);
    const Engine::Quaternion still = PartOf(Part::LeftLeg).LocalRotation();
    for (int i = 0; i < 20; ++i) rt.Step(Frame);
    // Exact equality is intended: the rotation must not be touched at all while presenting is off.
    EXPECT_EQ(PartOf(Part::LeftLeg).LocalRotation(), still);
    rt.SetPresenting(true);
    for (int i = 0; i < 20; ++i) rt.Step(Frame);
    EXPECT_NE(PartOf(Part::LeftLeg).LocalRotation(), still);
}

TEST_F(PoseFixture, SteadyFramesAllocateNothingAlsoAcrossAClipChange) {
    animator->SetFloat("MoveSpeed", 0.4f);
    animator->SetTrigger(LumberjackCharacterView::WalkClip);
    // Half a second of warm-up, so first-time allocations happen before the guard starts counting.
    for (int i = 0; i < 30; ++i) rt.Step(Frame);
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 30; ++i) rt.Step(Frame);
    // The change of clip lies inside the guarded stretch, with frames after it to cover the blend.
    animator->SetTrigger(Engine::Animator::StringToHash(LumberjackCharacterView::ChopClip));
    for (int i = 0; i < 30; ++i) rt.Step(Frame);
    EXPECT_EQ(guard.Count(), 0u);
}

}  // namespace
