/*
 * Keeps one distance along a shared path and turns it into a point, a tangent or the object's
 * pose. Update goes through Advance to SetDistance, where a distance is clamped or wrapped before
 * it is stored. Place then moves the object if DrivesTransform is set.
 */
#include "engine/path/PathFollower.h"

#include "engine/Runtime.h"
#include "engine/scene/Transform.h"

namespace Engine {

void PathFollower::SetPath(std::shared_ptr<const Path> path, float distance) {
    _path = std::move(path);
    // Runs after the new path is stored, so the distance is fitted to that path's length.
    SetDistance(distance);
}

void PathFollower::SetDistance(float distance) {
    _distance = _path ? _path->ClampDistance(distance) : 0.0f;
    if (DrivesTransform) Place();
}

float PathFollower::Progress() const {
    return _path && _path->Length() > 0 ? _distance / _path->Length() : 0.0f;
}

bool PathFollower::AtStart() const { return !_path || (!_path->IsClosed() && _distance <= 0); }
bool PathFollower::AtEnd() const { return !_path || (!_path->IsClosed() && _distance >= _path->Length()); }

Vector3 PathFollower::Point() const { return _path ? _path->PointAtDistance(_distance) : Vector3(0); }
Vector3 PathFollower::Tangent() const { return _path ? _path->TangentAtDistance(_distance) : Vector3(0, 0, 1); }

void PathFollower::Advance(float delta) {
    if (!_path || delta == 0) return;
    SetDistance(_distance + delta);
}

void PathFollower::Update() { Advance(float(_speed * GetRuntime().GetTime().DeltaTime)); }

void PathFollower::Place() {
    if (!HasPath()) return;
    Transform& t = GetTransform();
    Vector3 p, dir;
    _path->PoseAtDistance(_distance, p, dir);
    // Tangents ignore the sign of the speed.
    if (_speed < 0) dir = -dir;
    t.SetPosition(p);
    t.LookAt(p + dir);
}

}  // namespace Engine
