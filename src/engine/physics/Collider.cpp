/*
 * Keeps a collider listed in a physics world while it is enabled, works out its world pose and
 * holds the sphere maths that shapes share. A valid ray goes on to the shape's own Cast, which can
 * reject early with MissesBounds and fill in its result with Report.
 */
#include "engine/physics/Collider.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine {

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

int Collider::Layer() const { return GetGameObject().Layer(); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!ray.IsValid() || !(maxDistance >= 0)) return false;
    return Cast(ray, maxDistance, hit);
}

Collider::Pose Collider::WorldPose() const {
    const Transform* t = &GetTransform();
    Pose pose{t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
    // Each parent in turn scales, rotates, then shifts the pose so far: local x = 1 under an
    // unrotated parent at x = 5 with scale 2 ends at 7.
    for (const Transform* p = t->Parent(); p; p = p->Parent()) {
        pose.Position = p->LocalPosition() + p->LocalRotation() * (p->LocalScale() * pose.Position);
        pose.Rotation = p->LocalRotation() * pose.Rotation;
        pose.Scale = p->LocalScale() * pose.Scale;
    }
    return pose;
}

void Collider::OnEnable() {
    GetRuntime().Physics().Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

// Solves t*t + 2bt + c = 0, which relies on a unit direction. Aimed at the centre from 5 units
// away with radius 1: c = 24, b = -5, disc = 1, so the entry is at 4.
float Collider::SphereEntry(const Ray& ray, const Vector3& center, float radius) {
    Vector3 oc = ray.Origin - center;
    float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0) return -1;  // inside
    float b = glm::dot(oc, ray.Direction);
    if (b >= 0) return -1;  // outside and heading away
    float disc = b * b - c;
    if (disc < 0) return -1;
    return -b - std::sqrt(disc);
}

bool Collider::MissesBounds(const Ray& ray, const Vector3& center, float radius, float maxDistance) {
    Vector3 oc = ray.Origin - center;
    // SphereEntry is negative from inside too, which the last line would take for a miss.
    if (glm::dot(oc, oc) <= radius * radius) return false;  // starts inside the bounds
    float t = SphereEntry(ray, center, radius);
    return t < 0 || t > maxDistance;
}

bool Collider::Report(const Ray& ray, float distance, const Vector3& normal, RaycastHit& hit) const {
    hit.Collider = const_cast<Collider*>(this);
    hit.Distance = distance;
    hit.Point = ray.GetPoint(distance);
    hit.Normal = normal;
    return true;
}

}  // namespace Engine
