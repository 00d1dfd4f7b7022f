#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Engine {

// A body pulled towards a moving target point by a spring and a damper (the damper acts on the
// velocity relative to the target, so a body following a steady target does not trail behind).
// It integrates with semi-implicit Euler at a fixed sub-step, with the target moved smoothly
// across the sub-steps of a frame, so the motion is the same at any frame rate. It steps in
// LateUpdate, after whatever moved the target in Update. With DrivesTransform the object's
// world position is the body's.
class SpringFollower : public Component {
public:
    static constexpr double SubStep = 1.0 / 120.0;
    // Longer frames drop the rest of their time rather than stall.
    static constexpr int MaxSubStepsPerFrame = 240;
    // Closer and slower than this on a target that did not move, the body settles on it.
    static constexpr float RestDistance = 1e-4f;
    static constexpr float RestSpeed = 1e-3f;

    SpringFollower() { _usesLateUpdate = true; }

    float Mass = 1.0f;
    float Stiffness = 60.0f;  // force per unit of stretch
    float Damping = 12.0f;    // force per unit of relative speed
    float MaxDistance = 0;    // the body never lags further than this; 0 = no limit
    bool DrivesTransform = true;

    void SetTarget(const Vector3& target) { _target = target; }
    // Follows an object's world position; it wins over SetTarget while the object is alive.
    void SetTargetObject(GameObject* target) { _targetObject = target; }
    Vector3 Target() const;

    // Moves the body to `position` at rest (and the target's last position with it).
    void Teleport(const Vector3& position);

    // The body at the end of the last frame (the time left after the whole sub-steps is
    // stepped for display only, so it is neither behind nor ahead).
    Vector3 Position() const;
    Vector3 Velocity() const { return _velocity; }

    // Advances the body by `deltaTime` seconds towards Target(); LateUpdate calls it.
    void Simulate(double deltaTime);

protected:
    void LateUpdate() override;

private:
    void Initialise();
    void StepOnce(Vector3& position, Vector3& velocity, const Vector3& target, const Vector3& targetVelocity,
                  float h) const;

    Vector3 _target{0, 0, 0};
    Ref<GameObject> _targetObject;
    Vector3 _lastTarget{0, 0, 0};
    Vector3 _position{0, 0, 0}, _velocity{0, 0, 0};
    Vector3 _shown{0, 0, 0};
    double _accumulator = 0;
    bool _initialised = false;
};

}  // namespace Engine
