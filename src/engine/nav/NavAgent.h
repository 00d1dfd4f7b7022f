#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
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

    // How many paths the agent has been given, and how long (world seconds) it waited for the
    // last one from SetDestination.
    uint32_t PathsFound() const { return _pathsFound; }
    float LastPathWait() const { return _lastPathWait; }
    // Out of the crowd's update while it stands (see Park).
    bool IsParked() const { return _parked; }

    static constexpr float ArrivalTolerance = 0.05f;
    // How far (in radii) an agent looks for neighbours and walls to steer around.
    static constexpr float CollisionQueryRadii = 5.0f;
    // Polygons a crowd corridor holds; a longer path is walked in pieces.
    static constexpr int CorridorPolys = 256;
    // The next piece is asked for while this many polygons are left.
    static constexpr int ExtendBelow = 64;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    friend class NavPathService;
    enum class State { None, Pending, Moving, Arrived };
    enum class PathAsk { None, New, Extend };

    // Called by the world.
    void JoinCrowd();
    void LeaveCrowd();
    void Detach();
    void BeforeCrowdStep();
    // True when the update left the agent where it was, without a path or a velocity.
    bool AfterCrowdStep(float dt);
    // A standing agent leaves the crowd's update (its neighbour query, steering, collisions
    // and corridor) but stays in the crowd's grid: walkers still keep clear of it and bump
    // into it. Back in as soon as it is asked to move, or a walker presses into it.
    void Park();
    void Unpark();
    // Wakes parked agents this walker overlaps; true when it woke any.
    bool NudgeParkedNeighbours();
    // Sits out this crowd update (another group's turn, see NavWorld::UpdateGroups).
    void Rest(bool rest);
    void Wake();

    // The path service's side.
    void AskPath(PathAsk ask);
    void CancelPath(bool leaving);
    // `cut`: the search stopped short of the whole path (too long to hold).
    void TakePath(unsigned int* polys, int count, bool cut);
    void PathFailed();
    void SetCorridor(unsigned int* polys, int count, bool continues);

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
    PathAsk _ask = PathAsk::None;
    bool _queued = false;       // in the path service's queue
    bool _continues = false;    // the corridor ends before the path does: more is asked for on the way
    bool _parked = false;
    bool _resting = false;
    bool _newPath = false;      // given since its last update
    float _sinceUpdate = 0.0f;  // seconds since the crowd last updated it
    uint64_t _ownUpdates = 0;   // crowd updates it took part in
    double _askedAt = 0.0;
    float _lastPathWait = 0.0f;
    uint32_t _pathsFound = 0;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.4f;
    float _height = 1.8f;
    bool _isStopped = false;

};

}  // namespace Engine
