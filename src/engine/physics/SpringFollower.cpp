/*
 * Simulates a damped spring that pulls a body towards a point or an object. LateUpdate calls
 * Simulate, which banks the frame's time, spends it in fixed sub-steps through StepOnce, and then
 * writes the position to the transform if DrivesTransform is set. _position and _velocity hold the
 * state at the last whole sub-step, while _shown is what Position returns.
 */
#include "engine/physics/SpringFollower.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector3 SpringFollower::Target() const {
    if (GameObject* obj = _targetObject.Get()) return obj->GetTransform().Position();
    return _target;
}

void SpringFollower::Teleport(const Vector3& position) {
    _position = _shown = position;
    _velocity = Vector3(0);
    // Starting from the current target keeps the jump from counting as target velocity in the next
    // step.
    _lastTarget = Target();
    _accumulator = 0;
    _initialised = true;
    if (DrivesTransform) GetTransform().SetPosition(position);
}

void SpringFollower::Initialise() {
    _position = _shown = DrivesTransform ? GetTransform().Position() : Target();
    _velocity = Vector3(0);
    _lastTarget = Target();
    _accumulator = 0;
    _initialised = true;
}

Vector3 SpringFollower::Position() const {
    if (!_initialised) return DrivesTransform ? GetTransform().Position() : Target();
    return _shown;
}

void SpringFollower::StepOnce(Vector3& position, Vector3& velocity, const Vector3& target,
                              const Vector3& targetVelocity, float h) const {
    // The floor keeps the division below finite for a zero or negative mass.
    float mass = Mass > 1e-6f ? Mass : 1e-6f;
    Vector3 force = -Stiffness * (position - target) - Damping * (velocity - targetVelocity);
    velocity += force / mass * h;
    // Uses the velocity just updated; this order is what makes the step semi-implicit.
    position += velocity * h;
    if (MaxDistance > 0) {
        Vector3 offset = position - target;
        float dist = glm::length(offset);
        if (dist > MaxDistance) {
            Vector3 n = offset / dist;
            position = target + n * MaxDistance;
            // Keep no speed away from the target once on the leash.
            float outward = glm::dot(velocity - targetVelocity, n);
            if (outward > 0) velocity -= n * outward;
        }
    }
}

void SpringFollower::Simulate(double deltaTime) {
    if (!_initialised) Initialise();
    Vector3 target = Target();
    if (!(deltaTime > 0)) return;
    // A body at rest on a still target stays there: a parked truck costs nothing a frame.
    if (target == _lastTarget && glm::dot(_velocity, _velocity) < RestSpeed * RestSpeed &&
        glm::dot(_position - target, _position - target) < RestDistance * RestDistance) {
        _position = _shown = target;
        _velocity = Vector3(0);
        _accumulator = 0;
        return;
    }
    // The target is taken to move at constant speed across the frame.
    Vector3 targetVelocity = (target - _lastTarget) / float(deltaTime);
    double leftover = _accumulator;  // time simulated behind the start of this frame
    _accumulator += deltaTime;
    int steps = 0;
    const float h = float(SubStep);
    while (_accumulator >= SubStep) {
        // 240 sub-steps cover 2 seconds; the backlog beyond that is dropped so it cannot carry
        // into later frames.
        if (++steps > MaxSubStepsPerFrame) {
            _accumulator = 0;
            break;
        }
        _accumulator -= SubStep;
        // Where the target was at the end of this sub-step, within the frame.
        float f = float(std::clamp((steps * SubStep - leftover) / deltaTime, 0.0, 1.0));
        // With 1/240 s left over and a 1/60 s frame, two sub-steps run, at f = 0.25 and 0.75, and
        // 1/240 s remains.
        StepOnce(_position, _velocity, _lastTarget + (target - _lastTarget) * f, targetVelocity, h);
    }
    _lastTarget = target;
    _shown = _position;
    if (_accumulator > 0) {
        // Steps copies, because the remaining time stays in the accumulator and is simulated
        // properly next frame.
        Vector3 velocity = _velocity;
        StepOnce(_shown, velocity, target, targetVelocity, float(_accumulator));
    }
}

void SpringFollower::LateUpdate() {
    Simulate(GetRuntime().GetTime().DeltaTime);
    if (DrivesTransform) GetTransform().SetPosition(Position());
}

}  // namespace Engine
