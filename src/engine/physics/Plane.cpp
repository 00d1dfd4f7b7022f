/*
 * Builds planes with unit normals and finds where a ray crosses one.
 */
#include "engine/physics/Plane.h"

#include <cmath>

namespace Engine {

namespace {
Vector3 Unit(const Vector3& v) {
    float len = glm::length(v);
    // A zero normal falls back to up.
    return len > 0 ? v / len : Vector3(0, 1, 0);
}
}  // namespace

// Normal is declared before Distance, so the dot product already uses the unit normal.
Plane::Plane(const Vector3& normal, const Vector3& point) : Normal(Unit(normal)), Distance(-glm::dot(Normal, point)) {}

Plane::Plane(const Vector3& normal, float distance) : Normal(Unit(normal)), Distance(distance) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float denom = glm::dot(Normal, ray.Direction);
    if (std::abs(denom) < 1e-7f) {
        enter = 0;
        return false;
    }
    enter = -GetDistanceToPoint(ray.Origin) / denom;
    return enter >= 0;
}

}  // namespace Engine
