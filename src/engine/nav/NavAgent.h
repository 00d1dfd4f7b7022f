#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <limits>

namespace Engine {

class NavWorld;

// Walks its object over the current NavWorld's mesh as a member of the world's crowd.
// Registers in OnEnable (placed on the nearest mesh point), leaves in OnDisable; the
// world's Step moves it and writes the transform. Moving the transform from outside warps
// the agent there.
class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    void SetAcceleration(float acceleration);
    // Degrees a second the transform turns towards the walking direction.
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    // The agent stops once the path's remaining distance is this short.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // A stopped agent keeps its path but brakes to a halt.
    void SetIsStopped(bool stopped);

    bool IsOnNavMesh() const { return _index >= 0; }
    Vector3 Velocity() const;
    // Overrides the crowd's current velocity (zero halts the agent where it stands).
    void SetVelocity(const Vector3& velocity);
    // The mesh point the agent is walking to.
    Vector3 Destination() const { return _destination; }
    // False, with one log line, when the agent is not on a mesh or no mesh point is near.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    bool PathPending() const { return _state == State::Pending; }
    // Stays true after arriving (and after stopping short of an unreachable destination).
    bool HasPath() const { return _state == State::Moving || _state == State::Arrived; }
    // The path ends short of the destination (it cannot be reached).
    bool IsPathPartial() const { return HasPath() && _partial; }
    // Along the path's corners; infinity while the path is pending, 0 without a path.
    float RemainingDistance() const;
    // Moves the agent to `position` (or the nearest mesh point, with a log line).
    bool Warp(const Vector3& position);

    static constexpr float ArrivalTolerance = 0.05f;
    // How far (in radii) an agent looks for neighbours and walls to steer around.
    static constexpr float CollisionQueryRadii = 5.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    enum class State { None, Pending, Moving, Arrived };

    // Called by the world.
    void JoinCrowd();
    void LeaveCrowd();
    void Detach() { _world = nullptr; _index = -1; }
    void BeforeCrowdStep();
    // True when the update left the agent where it was, without a path or a velocity.
    bool AfterCrowdStep(float dt);
    // Before the crowd drops the agent's path search: the world keeps track of it.
    void NoteDroppedSearch();
    void Wake();

    bool Place(const Vector3& position, bool keepPath);
    void PushParams();
    void RequestTarget();
    float MeasureRemaining();
    void Turn(const Vector3& velocity, float dt);

    NavWorld* _world = nullptr;
    int _index = -1;
    State _state = State::None;
    bool _partial = false;
    Vector3 _destination{0.0f};
    unsigned int _targetRef = 0;
    float _remaining = 0.0f;
    Vector3 _lastWritten{0.0f};
    Vector3 _crowdPosition{0.0f};  // where the crowd had the agent after its last update

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.4f;
    float _height = 1.8f;
    bool _isStopped = false;

};

}  // namespace Engine
