#include "game/gameplay/view/lumberjacks/LumberjackPoseView.h"

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Easing.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

#include <cmath>

namespace Gameplay::View::Lumberjacks {
namespace {

using Engine::Ease;
using Engine::Easing;
using Pose = LumberjackPoseView::Pose;
using Arm = LumberjackPoseView::Arm;

constexpr float TwoPi = 6.28318531f;
constexpr int MoveSpeedId = Engine::Animator::StringToHash("MoveSpeed");
constexpr float BlendSeconds = 0.18f;
// One walking cycle (two steps) covers this much ground.
constexpr float StrideLength = 1.6f;
// From this "MoveSpeed" up the legs swing fully; slower, the stride shortens.
constexpr float FullGaitMoveSpeed = 0.3f;
constexpr float BreathSeconds = 3.5f;

// A swing as three key poses; the clip runs strike, hold in the wood, lift, wind up, downswing.
struct Swing {
    Pose Strike, Raised, Wound;
    float Hold, Lift, Down;  // shares of the clip
};

// Overhead: the axe goes up over the right shoulder and comes down at the trunk's middle.
constexpr Swing ChopSwing{
    .Strike = {.BodyLean = 10, .BodyDrop = 0.03f, .LeftLeg = 10, .RightLeg = -8, .AxeArm = {72, 0, 10}, .FreeArm = {64, 4, 28}},
    .Raised = {.BodyLean = -4, .BodyDrop = 0, .LeftLeg = 10, .RightLeg = -8, .AxeArm = {178, 14, 4}, .FreeArm = {160, 0, 30}},
    .Wound = {.BodyLean = -7, .BodyDrop = 0, .LeftLeg = 10, .RightLeg = -8, .AxeArm = {198, 18, 2}, .FreeArm = {175, 0, 30}},
    .Hold = 0.08f,
    .Lift = 0.25f,
    .Down = 0.14f,
};
// Cutting a lying trunk: bent over, a shorter lift, the blade down near the ground.
constexpr Swing TruncateSwing{
    .Strike = {.BodyLean = 24, .BodyDrop = 0.08f, .LeftLeg = 16, .RightLeg = -12, .AxeArm = {55, 0, 12}, .FreeArm = {50, 4, 30}},
    .Raised = {.BodyLean = 6, .BodyDrop = 0.02f, .LeftLeg = 16, .RightLeg = -12, .AxeArm = {125, 10, 6}, .FreeArm = {112, 0, 28}},
    .Wound = {.BodyLean = 2, .BodyDrop = 0.01f, .LeftLeg = 16, .RightLeg = -12, .AxeArm = {140, 12, 4}, .FreeArm = {125, 0, 28}},
    .Hold = 0.06f,
    .Lift = 0.3f,
    .Down = 0.16f,
};

Arm Mix(const Arm& a, const Arm& b, float t) {
    return {Engine::Lerp(a.Pitch, b.Pitch, t), Engine::Lerp(a.Roll, b.Roll, t), Engine::Lerp(a.Yaw, b.Yaw, t)};
}

Pose Mix(const Pose& a, const Pose& b, float t) {
    Pose p;
    p.BodyLean = Engine::Lerp(a.BodyLean, b.BodyLean, t);
    p.BodyDrop = Engine::Lerp(a.BodyDrop, b.BodyDrop, t);
    p.LeftLeg = Engine::Lerp(a.LeftLeg, b.LeftLeg, t);
    p.RightLeg = Engine::Lerp(a.RightLeg, b.RightLeg, t);
    p.AxeArm = Mix(a.AxeArm, b.AxeArm, t);
    p.FreeArm = Mix(a.FreeArm, b.FreeArm, t);
    return p;
}

// The swing at `time` into a clip of `length` whose hit lands at `hitAt`: measured from the
// hit, so the downswing always ends on it.
Pose SwingAt(const Swing& s, float time, float length, float hitAt) {
    float u = std::fmod(time - hitAt, length) / length;
    if (u < 0) u += 1;
    if (u < s.Hold) return s.Strike;
    u -= s.Hold;
    if (u < s.Lift) return Mix(s.Strike, s.Raised, Easing::Evaluate(Ease::InOutCubic, u / s.Lift));
    u -= s.Lift;
    const float wind = 1 - s.Hold - s.Lift - s.Down;
    if (u < wind) return Mix(s.Raised, s.Wound, Easing::Evaluate(Ease::InOutSine, u / wind));
    u -= wind;
    // Speeding up all the way into the wood.
    return Mix(s.Wound, s.Strike, Easing::Evaluate(Ease::InCubic, Engine::Clamp01(u / s.Down)));
}

// Legs, arms and bob of walking; `gait` 0..1 scales the stride.
Pose WalkAt(float stride, float gait, bool carrying) {
    const float swing = std::sin(TwoPi * stride) * gait;
    const float bob = 0.5f * (1 - std::cos(2 * TwoPi * stride)) * gait;  // lowest with the legs apart
    Pose p;
    const float legs = carrying ? 20.0f : 26.0f;
    p.LeftLeg = legs * swing;
    p.RightLeg = -legs * swing;
    p.BodyDrop = 0.035f * bob;
    if (carrying) {
        // Both hands under the log, which bounces a little with the steps.
        p.BodyLean = -4;
        p.AxeArm = {70 + 3 * bob, 4, 22};
        p.FreeArm = {70 + 3 * bob, 4, 6};
    } else {
        // Each arm swings against the leg on its side; the axe arm less, for the weight.
        p.BodyLean = 3 * gait;
        p.AxeArm = {6 + 12 * swing, 5, 0};
        p.FreeArm = {4 - 22 * swing, 5, 0};
    }
    return p;
}

Pose IdleAt(float breath) {
    const float b = std::sin(TwoPi * breath);
    Pose p;
    p.BodyLean = 0.8f * b;
    p.BodyDrop = 0.005f * (1 - b);
    p.AxeArm = {6 + b, 4 + b, 0};
    p.FreeArm = {4 + 1.5f * b, 5 + 1.5f * b, 0};
    return p;
}

float HitTime(const Engine::AnimationClip& clip, float fallback) {
    return clip.Events.empty() ? fallback : clip.Events.front().Time;
}

}  // namespace

LumberjackPoseView::LumberjackPoseView(Engine::Animator* animator, const Parts& parts) : _animator(animator), _parts(parts) {
    _usesLateUpdate = true;
    for (size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i]) _rest[i] = _parts[i]->LocalPosition();
}

void LumberjackPoseView::OnEnable() { _snap = true; }

void LumberjackPoseView::LateUpdate() { Step(float(GetRuntime().GetTime().DeltaTime)); }

void LumberjackPoseView::Step(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    const Engine::AnimationClip* clip = _animator ? _animator->CurrentClip() : nullptr;
    const float clipTime = _animator ? _animator->ClipTime() : 0;
    const float moveSpeed = _animator ? std::max(_animator->GetFloat(MoveSpeedId), 0.0f) : 0;

    Motion motion = _motion;
    if (clip != _clip) {
        _clip = clip;
        using C = LumberjackCharacterView;
        motion = !clip                          ? Motion::Idle
                 : clip->Name == C::WalkClip     ? Motion::Walk
                 : clip->Name == C::CarryClip    ? Motion::Carry
                 : clip->Name == C::ChopClip     ? Motion::Chop
                 : clip->Name == C::TruncateClip ? Motion::Truncate
                                                 : Motion::Idle;
    }
    if (motion != _motion) {
        _motion = motion;
        _blendFrom = _pose;
        _blend = 0;
    }

    _stride = std::fmod(_stride + seconds * moveSpeed * LumberjackView::MoveSpeedDivisor / StrideLength, 1.0f);
    _breath = std::fmod(_breath + seconds / BreathSeconds, 1.0f);
    _blend = std::min(_blend + seconds / BlendSeconds, 1.0f);
    // Limbs nobody sees need not move: nothing of the game hangs on them.
    if (!GetRuntime().Presenting()) return;

    const Pose target = Target(_motion, clip, clipTime, moveSpeed);
    if (_snap) {
        _snap = false;
        _blend = 1;
    }
    _pose = _blend >= 1 ? target : Mix(_blendFrom, target, Easing::Evaluate(Ease::OutQuad, _blend));
    Apply(_pose);
}

LumberjackPoseView::Pose LumberjackPoseView::Target(Motion motion, const Engine::AnimationClip* clip, float clipTime,
                                                    float moveSpeed) const {
    const float gait = Easing::Evaluate(Ease::OutQuad, Engine::Clamp01(moveSpeed / FullGaitMoveSpeed));
    switch (motion) {
        case Motion::Walk: return WalkAt(_stride, gait, false);
        case Motion::Carry: return WalkAt(_stride, gait, true);
        case Motion::Chop:
            return SwingAt(ChopSwing, clipTime, clip->Length, HitTime(*clip, LumberjackCharacterView::ChopHitAt));
        case Motion::Truncate:
            return SwingAt(TruncateSwing, clipTime, clip->Length, HitTime(*clip, LumberjackCharacterView::TruncateHitAt));
        case Motion::Idle: break;
    }
    return IdleAt(_breath);
}

void LumberjackPoseView::Apply(const Pose& pose) {
    const Engine::Vector3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    auto pitch = [&](float degrees) { return glm::angleAxis(glm::radians(-degrees), X); };
    // `side` is +1 for the arm on +x: roll out and yaw in turn the same way on both sides.
    auto arm = [&](const Arm& a, float side) {
        return glm::angleAxis(glm::radians(-side * a.Yaw), Y) * glm::angleAxis(glm::radians(side * a.Roll), Z) * pitch(a.Pitch);
    };
    auto set = [&](Part part, const Engine::Quaternion& rotation) {
        if (Engine::Transform* t = _parts[size_t(part)]) t->SetLocalRotation(rotation);
    };
    if (Engine::Transform* body = _parts[size_t(Part::Body)]) {
        body->SetLocalRotation(glm::angleAxis(glm::radians(pose.BodyLean), X));
        body->SetLocalPosition(_rest[size_t(Part::Body)] - Engine::Vector3(0, pose.BodyDrop, 0));
    }
    set(Part::LeftLeg, pitch(pose.LeftLeg));
    set(Part::RightLeg, pitch(pose.RightLeg));
    set(Part::AxeArm, arm(pose.AxeArm, 1));
    set(Part::FreeArm, arm(pose.FreeArm, -1));
}

}  // namespace Gameplay::View::Lumberjacks
