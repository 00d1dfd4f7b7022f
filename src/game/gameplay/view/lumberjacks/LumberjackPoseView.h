#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/visuals/LowPolyShapes.h"

#include <array>

namespace Engine {
class Animator;
struct AnimationClip;
}  // namespace Engine

namespace Gameplay::View::Lumberjacks {

// Turns the character's parts to show what its animator plays: walking and carrying with a
// stride that follows "MoveSpeed", breathing while idle, and the chop and cut swings timed so
// the blade lands at the clip's hit event. A change of clip blends over a few frames.
class LumberjackPoseView : public Engine::Component {
public:
    using Part = Visuals::LowPolyShapes::WorkerPart;
    using Parts = std::array<Engine::Transform*, Visuals::LowPolyShapes::WorkerPartCount>;

    // An arm's turn about its shoulder, in degrees: pitch swings the hand forward (90 points
    // the arm ahead, 180 straight up), roll lifts it out to the side, yaw brings it across
    // the chest.
    struct Arm {
        float Pitch = 0, Roll = 0, Yaw = 0;
    };
    // Degrees, except BodyDrop (units down from the hip's rest height). Legs swing forward with
    // a positive pitch; the body leans forward with a positive lean, and the arms ride on it.
    struct Pose {
        float BodyLean = 0, BodyDrop = 0;
        float LeftLeg = 0, RightLeg = 0;
        Arm AxeArm, FreeArm;
    };

    // `parts` are the character's part objects by WorkerPart; their local positions at this
    // moment are taken as the rest pose. Missing parts are skipped.
    LumberjackPoseView(Engine::Animator* animator, const Parts& parts);

    // Poses the parts for the animator's clip and time, `seconds` after the last step.
    void Step(float seconds);
    const Pose& Current() const { return _pose; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    enum class Motion { Idle, Walk, Carry, Chop, Truncate };

    Pose Target(Motion motion, const Engine::AnimationClip* clip, float clipTime, float moveSpeed) const;
    void Apply(const Pose& pose);

    Engine::Animator* _animator;
    Parts _parts;
    std::array<Engine::Vector3, Visuals::LowPolyShapes::WorkerPartCount> _rest{};
    Pose _pose;
    Pose _blendFrom;
    float _blend = 1;       // 0..1 through the blend into the current motion
    float _stride = 0;      // 0..1 through the walking cycle
    float _breath = 0;      // 0..1 through a breath
    const Engine::AnimationClip* _clip = nullptr;
    Motion _motion = Motion::Idle;
    bool _snap = true;  // the next step shows its pose at once (first frame, back from the pool)
};

}  // namespace Gameplay::View::Lumberjacks
