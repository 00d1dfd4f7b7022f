/*
 * Casts a ray against a sphere in world space, where one SphereEntry call is both the reject and
 * the exact test.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A scale of (1, -3, 2) gives 3.
float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

float SphereCollider::WorldRadius() const { return Radius * MaxAbs(WorldPose().Scale); }

bool SphereCollider::Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Pose pose = WorldPose();
    Vector3 center = pose.ToWorld(Center);
    float radius = std::abs(Radius) * MaxAbs(pose.Scale);
    float t = SphereEntry(ray, center, radius);
    if (t < 0 || t > maxDistance) return false;
    // A zero radius has no outward direction, so the normal faces back along the ray.
    Vector3 normal = radius > 0 ? (ray.GetPoint(t) - center) / radius : -ray.Direction;
    return Report(ray, t, normal, hit);
}

}  // namespace Engine
