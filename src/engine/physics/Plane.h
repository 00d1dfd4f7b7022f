#pragma once
#include "engine/physics/Ray.h"

namespace Engine {

// The points p with dot(Normal, p) + Distance == 0; Normal is kept at unit length.
struct Plane {
    Vector3 Normal{0, 1, 0};
    float Distance = 0;

    Plane() = default;
    Plane(const Vector3& normal, const Vector3& point);
    Plane(const Vector3& normal, float distance);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(Normal, point) + Distance; }

    // True when the ray meets the plane ahead of its origin (either face); `enter` is the
    // distance along the ray. Parallel rays miss with enter = 0; a plane behind the origin
    // misses with enter set to the (negative) distance.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Engine
