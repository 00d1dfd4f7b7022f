#include "engine/nav/NavAgent.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

constexpr float MovedEpsilon = 1e-3f;
// How much further than the query extents an agent is looked for when being placed.
constexpr float PlacementSearchScale = 20.0f;
// A walker looks for a shortcut past its next corner (a ray cast as long as its path
// optimisation range) on every fourth crowd update instead of every one: found a few frames
// later, a shortcut makes no visible difference, and walks come out as long (NavBench's
// walked_per_straight_m) at a fraction of the ray casts.
constexpr uint64_t ShortcutPeriod = 4;

float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace

NavAgent::~NavAgent() {
    if (_world) _world->Unregister(*this);
}

void NavAgent::OnEnable() {
    _world = &GetRuntime().Navigation();
    _world->Register(*this);
}

void NavAgent::OnDisable() {
    if (_world) _world->Unregister(*this);
    _world = nullptr;
}

void NavAgent::JoinCrowd() {
    _state = State::None;
    _remaining = 0.0f;
    Place(GetTransform().Position(), false);
}

void NavAgent::Wake() {
    if (_world) _world->Wake();
}

void NavAgent::Detach() {
    _world = nullptr;
    _index = -1;
    _ask = PathAsk::None;
    _queued = false;
    _parked = false;
}

void NavAgent::LeaveCrowd() {
    CancelPath(true);
    if (_index >= 0 && _world && _world->Crowd()) _world->Crowd()->removeAgent(_index);
    _index = -1;
    _parked = false;
    _state = State::None;
}

void NavAgent::CancelPath(bool leaving) {
    _ask = PathAsk::None;
    _continues = false;
    if (_world) _world->Paths().Cancel(*this, leaving);
}

void NavAgent::AskPath(PathAsk ask) {
    _ask = ask;
    _world->Paths().Request(*this);
    Wake();
}

void NavAgent::Park() {
    if (_parked || _index < 0) return;
    _world->Crowd()->getEditableAgent(_index)->state = DT_CROWDAGENT_STATE_INVALID;
    _parked = true;
}

void NavAgent::Unpark() {
    if (!_parked) return;
    _parked = false;
    if (_index >= 0 && _world && _world->Crowd()) _world->Crowd()->getEditableAgent(_index)->state = DT_CROWDAGENT_STATE_WALKING;
    Wake();
}

void NavAgent::Rest(bool rest) {
    // A new path is walked in the update it came in: the crowd finds its first corners there,
    // and until then the corners of the old walk would say it had arrived.
    _resting = rest && _index >= 0 && !_parked && !_newPath;
    if (_resting) _world->Crowd()->getEditableAgent(_index)->state = DT_CROWDAGENT_STATE_INVALID;
}

bool NavAgent::NudgeParkedNeighbours() {
    if (_index < 0 || _parked) return false;
    dtCrowd* crowd = _world->Crowd();
    const dtCrowdAgent* agent = crowd->getAgent(_index);
    bool woke = false;
    for (int j = 0; j < agent->nneis; ++j) {
        const dtCrowdAgent* other = crowd->getAgent(agent->neis[j].idx);
        auto* neighbour = static_cast<NavAgent*>(other->params.userData);
        if (!neighbour || !neighbour->_parked) continue;
        const float reach = agent->params.radius + other->params.radius;
        const float dx = other->npos[0] - agent->npos[0], dz = other->npos[2] - agent->npos[2];
        const float apart = dx * dx + dz * dz;
        // Walking into it, the collisions leave only a fifth of a step's overlap (less still
        // once separation slows the walker): any overlap it presses on counts, or a walker
        // heading straight at a parked one never gets past.
        const bool pressing = apart < reach * reach && agent->vel[0] * dx + agent->vel[2] * dz > 0.0f;
        if (pressing || apart < reach * reach * 0.98f) {
            neighbour->Unpark();  // pushed aside as it would be if it walked
            woke = true;
        }
    }
    return woke;
}

bool NavAgent::Place(const Vector3& position, bool keepPath) {
    dtCrowd* crowd = _world ? _world->Crowd() : nullptr;
    if (!crowd) return false;
    const NavMesh& mesh = *_world->Mesh();
    Vector3 nearest;
    if (mesh.NearestPoly(position, nearest) == 0) {
        // Farther off than a destination may be: look wider, the agent has to stand somewhere.
        const Vector3 e = mesh.Settings().QueryExtents * PlacementSearchScale;
        const float extents[3] = {e.x, e.y, e.z};
        dtPolyRef ref = 0;
        float pt[3];
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z) ||
            dtStatusFailed(mesh.Query()->findNearestPoly(&position.x, extents, &mesh.Filter(), &ref, pt)) || ref == 0) {
            Log::Warning("NavAgent '{}': no navigation mesh near ({:.2f}, {:.2f}, {:.2f}); it will not move",
                         GetGameObject().Name(), position.x, position.y, position.z);
            CancelPath(true);
            if (_index >= 0) crowd->removeAgent(_index);
            _index = -1;
            _parked = false;
            _state = State::None;
            Wake();
            return false;
        }
        nearest = Vector3(pt[0], pt[1], pt[2]);
    }
    if (Flat(nearest, position) > ArrivalTolerance)
        Log::Warning("NavAgent '{}': ({:.2f}, {:.2f}, {:.2f}) is off the navigation mesh; warped to "
                     "({:.2f}, {:.2f}, {:.2f})",
                     GetGameObject().Name(), position.x, position.y, position.z, nearest.x, nearest.y, nearest.z);

    CancelPath(false);  // a search under way starts again from the new place
    if (_index >= 0) crowd->removeAgent(_index);
    _parked = false;
    Wake();
    dtCrowdAgentParams params{};
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = _isStopped ? 0.0f : _speed;
    params.collisionQueryRange = _radius * CollisionQueryRadii;
    params.pathOptimizationRange = _radius * 30.0f;
    params.separationWeight = 2.0f;
    // No velocity sampling against neighbours: obstacles are cut out of the mesh and
    // separation keeps walkers apart, at a fraction of the cost for a large crew.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = this;
    _index = crowd->addAgent(&nearest.x, &params);
    if (_index < 0) {
        Log::Warning("NavAgent '{}': the crowd is full; it will not move", GetGameObject().Name());
        _state = State::None;
        return false;
    }
    GetTransform().SetPosition(nearest);
    _lastWritten = GetTransform().Position();
    const float* placed = crowd->getAgent(_index)->npos;
    _crowdPosition = Vector3(placed[0], placed[1], placed[2]);
    if (keepPath && (_state == State::Pending || _state == State::Moving)) {
        RequestTarget();
    } else {
        _state = State::None;
        _remaining = 0.0f;
    }
    return true;
}

void NavAgent::PushParams() {
    if (_index < 0 || !_world || !_world->Crowd()) return;
    dtCrowd* crowd = _world->Crowd();
    dtCrowdAgentParams params = crowd->getAgent(_index)->params;
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = _isStopped ? 0.0f : _speed;
    params.collisionQueryRange = _radius * CollisionQueryRadii;
    params.pathOptimizationRange = _radius * 30.0f;
    crowd->updateAgentParameters(_index, &params);
    Unpark();
    Wake();
}

namespace {
// Settings above `least`, else `fallback`; a NaN or infinity never reaches the crowd.
float Above(float v, float least, float fallback) { return std::isfinite(v) && v > least ? v : fallback; }
}  // namespace

void NavAgent::SetSpeed(float speed) {
    _speed = Above(speed, 0.0f, 0.0f);
    PushParams();
}
void NavAgent::SetAcceleration(float acceleration) {
    _acceleration = Above(acceleration, 0.0f, 0.0f);
    PushParams();
}
void NavAgent::SetRadius(float radius) {
    _radius = Above(radius, 0.0f, 0.0f);
    PushParams();
}
void NavAgent::SetHeight(float height) {
    _height = Above(height, 0.01f, 0.01f);
    PushParams();
}
void NavAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    PushParams();
}

Vector3 NavAgent::Velocity() const {
    if (_index < 0 || !_world || !_world->Crowd()) return Vector3(0.0f);
    const float* v = _world->Crowd()->getAgent(_index)->vel;
    return Vector3(v[0], v[1], v[2]);
}

void NavAgent::SetVelocity(const Vector3& velocity) {
    if (_index < 0 || !_world || !_world->Crowd()) return;
    dtCrowdAgent* agent = _world->Crowd()->getEditableAgent(_index);
    for (int i = 0; i < 3; ++i) agent->vel[i] = agent->nvel[i] = agent->dvel[i] = velocity[i];
    Unpark();
    Wake();
}

void NavAgent::RequestTarget() {
    // It stands while the path is searched (most are found within the step), then walks it.
    dtCrowd* crowd = _world->Crowd();
    crowd->resetMoveTarget(_index);
    dtCrowdAgent* agent = crowd->getEditableAgent(_index);
    agent->dvel[0] = agent->dvel[1] = agent->dvel[2] = 0.0f;
    _continues = false;
    _askedAt = _world->Time();
    AskPath(PathAsk::New);
    _state = State::Pending;
    _partial = false;
    _remaining = std::numeric_limits<float>::infinity();
}

void NavAgent::TakePath(unsigned int* polys, int count, bool cut) {
    dtCrowdAgent* agent = _world->Crowd()->getEditableAgent(_index);
    const PathAsk ask = _ask;
    _ask = PathAsk::None;
    if (ask == PathAsk::New) {
        // It stood while the search ran, but a neighbour may have pushed it on a polygon or two.
        const dtPolyRef first = agent->corridor.getFirstPoly();
        int from = 0;
        while (from < count && polys[from] != first) ++from;
        if (from == count) {
            AskPath(PathAsk::New);  // pushed off the path: again from where it stands
            return;
        }
        polys += from;
        count -= from;
        const int n = std::min(count, CorridorPolys);
        SetCorridor(polys, n, (cut || n < count) && n > 1 && polys[n - 1] != _targetRef);
        _state = State::Moving;
        _newPath = true;
        _lastPathWait = float(_world->Time() - _askedAt);
        ++_pathsFound;
        return;
    }
    // The next piece, from the end of the corridor: appended to what is left of it.
    const dtPolyRef* old = agent->corridor.getPath();
    const int oldCount = agent->corridor.getPathCount();
    if (ask != PathAsk::Extend || _state != State::Moving || oldCount == 0 || count < 2 || polys[0] != old[oldCount - 1]) {
        _continues = false;  // nothing further: it walks to the end of what it has
        return;
    }
    const int keep = std::min(count, CorridorPolys - (oldCount - 1));
    std::memmove(polys + oldCount - 1, polys, sizeof(dtPolyRef) * size_t(keep));
    std::memcpy(polys, old, sizeof(dtPolyRef) * size_t(oldCount - 1));
    int n = oldCount - 1 + keep;
    // A path that comes back the way it went (A B A) goes straight on instead.
    for (int j = 1; j + 1 < n; ++j)
        if (polys[j - 1] == polys[j + 1]) {
            std::memmove(polys + j - 1, polys + j + 1, sizeof(dtPolyRef) * size_t(n - (j + 1)));
            n -= 2;
            j = std::max(0, j - 2);
        }
    SetCorridor(polys, n, (cut || keep < count) && polys[n - 1] != _targetRef);
}

void NavAgent::SetCorridor(unsigned int* polys, int count, bool continues) {
    dtCrowdAgent* agent = _world->Crowd()->getEditableAgent(_index);
    const dtPolyRef last = polys[count - 1];
    Vector3 target = _destination;
    if (last != _targetRef) {
        // Short of the destination: aim at the nearest point of the last polygon reached.
        float nearest[3];
        if (dtStatusSucceed(_world->Mesh()->Query()->closestPointOnPoly(last, &_destination.x, nearest, nullptr)))
            target = Vector3(nearest[0], nearest[1], nearest[2]);
    }
    Unpark();
    agent->corridor.setCorridor(&target.x, polys, count);
    agent->boundary.reset();
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    // The crowd's own target is where the corridor ends, so it never plans on its own; the
    // pieces beyond are this agent's to ask for.
    agent->targetRef = last;
    for (int i = 0; i < 3; ++i) agent->targetPos[i] = target[i];
    agent->targetPathqRef = DT_PATHQ_INVALID;
    agent->targetReplan = false;
    agent->targetReplanTime = 0.0f;
    agent->partial = last != _targetRef && !continues;
    _continues = continues;
    Wake();
}

void NavAgent::PathFailed() {
    const PathAsk ask = _ask;
    _ask = PathAsk::None;
    if (ask == PathAsk::Extend) {
        _continues = false;
        return;
    }
    Log::Warning("NavAgent '{}': no path to ({:.2f}, {:.2f}, {:.2f})", GetGameObject().Name(), _destination.x,
                 _destination.y, _destination.z);
    _world->Crowd()->resetMoveTarget(_index);
    _state = State::None;
    _remaining = 0.0f;
    Wake();
}

bool NavAgent::SetDestination(const Vector3& target) {
    if (_index < 0 || !_world || !_world->Crowd()) {
        Log::Warning("NavAgent '{}': not on a navigation mesh, cannot walk to ({:.2f}, {:.2f}, {:.2f})",
                     GetGameObject().Name(), target.x, target.y, target.z);
        return false;
    }
    Vector3 nearest;
    const unsigned int ref = _world->Mesh()->NearestPoly(target, nearest);
    if (ref == 0) {
        Log::Warning("NavAgent '{}': no navigation mesh near destination ({:.2f}, {:.2f}, {:.2f})",
                     GetGameObject().Name(), target.x, target.y, target.z);
        return false;
    }
    // Asking again for the same place every frame must not restart the search.
    if ((_state == State::Pending || _state == State::Moving) && glm::length(nearest - _destination) < 1e-4f)
        return true;
    _destination = nearest;
    _targetRef = ref;
    RequestTarget();
    return true;
}

void NavAgent::ResetPath() {
    if (_index >= 0 && _world && _world->Crowd()) {
        CancelPath(false);
        _world->Crowd()->resetMoveTarget(_index);
        Wake();
    }
    _state = State::None;
    _partial = false;
    _remaining = 0.0f;
}

float NavAgent::RemainingDistance() const {
    switch (_state) {
        case State::Pending: return std::numeric_limits<float>::infinity();
        case State::Moving:
        case State::Arrived: return _remaining;
        case State::None: break;
    }
    return 0.0f;
}

bool NavAgent::Warp(const Vector3& position) {
    if (!_world || !_world->Crowd()) {
        Log::Warning("NavAgent '{}': not on a navigation mesh, cannot warp", GetGameObject().Name());
        return false;
    }
    if (_state == State::Arrived) _state = State::None;
    return Place(position, true);
}

void NavAgent::BeforeCrowdStep() {
    if (_index < 0) return;
    dtCrowdAgent* agent = _world->Crowd()->getEditableAgent(_index);
    // Staggered over the crowd, so the ray casts are spread evenly over the frames. Counted in
    // the agent's own updates: a crowd updated in turns looks less often (in a dense forest the
    // ray casts were half the cost of its update) and walks come out as long.
    if ((_ownUpdates + uint64_t(_index)) % ShortcutPeriod == 0)
        agent->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    else
        agent->params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
    const Vector3 position = GetTransform().Position();
    if (position == _lastWritten) return;
    if (glm::length(position - _lastWritten) > MovedEpsilon)
        Warp(position);
    else
        Wake();  // the update puts the transform back where the crowd has the agent
}

float NavAgent::MeasureRemaining() {
    dtCrowdAgent* agent = _world->Crowd()->getEditableAgent(_index);
    // The corners the crowd found this step (a few): beyond the last, straight to the target.
    // Exact near the end, where arrival is decided; a little short on long winding paths.
    const int count = agent->ncorners;
    const float* cornerVerts = agent->cornerVerts;
    const unsigned char* cornerFlags = agent->cornerFlags;
    Vector3 at(agent->npos[0], agent->npos[1], agent->npos[2]);
    float distance = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner(cornerVerts[i * 3], cornerVerts[i * 3 + 1], cornerVerts[i * 3 + 2]);
        distance += glm::length(corner - at);
        at = corner;
    }
    const float* end = agent->corridor.getTarget();
    const Vector3 corridorEnd(end[0], end[1], end[2]);
    if (count == 0 || (cornerFlags[count - 1] & DT_STRAIGHTPATH_END) == 0) distance += glm::length(corridorEnd - at);
    // The pieces still to come: the straight line from the corridor's end.
    if (_continues) distance += glm::length(_destination - corridorEnd);
    return distance;
}

void NavAgent::Turn(const Vector3& velocity, float dt) {
    if (_angularSpeed <= 0.0f || glm::length(Vector2(velocity.x, velocity.z)) < 0.05f) return;
    Transform& transform = GetTransform();
    const Vector3 forward = transform.Forward();
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(velocity.x, velocity.z);
    float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float step = glm::radians(_angularSpeed) * dt;
    if (std::fabs(delta) > step) delta = delta > 0 ? step : -step;
    transform.SetRotation(glm::angleAxis(current + delta, Vector3(0, 1, 0)));
}

namespace {
bool IsZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }
}  // namespace

bool NavAgent::AfterCrowdStep(float dt) {
    if (_index < 0) return true;
    dtCrowd* crowd = _world->Crowd();
    dtCrowdAgent* agent = crowd->getEditableAgent(_index);
    const bool rested = _resting;
    if (rested) {
        agent->state = DT_CROWDAGENT_STATE_WALKING;
        _resting = false;
        _sinceUpdate += dt;
    } else {
        _sinceUpdate = 0.0f;
        ++_ownUpdates;
        _newPath = false;
    }
    const unsigned char target = agent->targetState;
    const Vector3 position(agent->npos[0], agent->npos[1], agent->npos[2]);
    // Exact comparisons: only an update that changed nothing at all may be skipped next time.
    const bool still = _state != State::Pending && _state != State::Moving && target == DT_CROWDAGENT_TARGET_NONE &&
                       (agent->state == DT_CROWDAGENT_STATE_WALKING || _parked) && IsZero(agent->vel) &&
                       IsZero(agent->nvel) && IsZero(agent->dvel) && position == _crowdPosition &&
                       !rested;  // only an update of its own shows that nothing pushes it
    _crowdPosition = position;

    if (_state == State::Moving) {
        if (target == DT_CROWDAGENT_TARGET_FAILED || target == DT_CROWDAGENT_TARGET_NONE) {
            Log::Warning("NavAgent '{}': no path to ({:.2f}, {:.2f}, {:.2f})", GetGameObject().Name(), _destination.x,
                         _destination.y, _destination.z);
            crowd->resetMoveTarget(_index);
            _state = State::None;
            _remaining = 0.0f;
        } else {
            _partial = !_continues && agent->corridor.getLastPoly() != _targetRef;
            _remaining = MeasureRemaining();
            if (!_continues && _remaining <= std::max(_stoppingDistance, ArrivalTolerance)) {
                crowd->resetMoveTarget(_index);
                _state = State::Arrived;
            } else if (_continues && _ask == PathAsk::None && agent->corridor.getPathCount() < ExtendBelow) {
                AskPath(PathAsk::Extend);
            }
        }
    }

    Transform& transform = GetTransform();
    // Between its updates an agent runs on at its velocity; the crowd's position stays the truth.
    transform.SetPosition(_sinceUpdate > 0.0f ? position + Vector3(agent->vel[0], 0.0f, agent->vel[2]) * _sinceUpdate
                                              : position);
    _lastWritten = transform.Position();
    Turn(Vector3(agent->vel[0], agent->vel[1], agent->vel[2]), dt);
    if (still) Park();
    return still;
}

}  // namespace Engine
