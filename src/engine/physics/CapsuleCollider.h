#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around Center (local) along one local axis: Height is end to end, caps included
// (never less than two radii). The axis length scales with that axis of the world scale, the
// radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis direction = Axis::Y, const Vector3& center = Vector3(0))
        : Center(center), Radius(radius), Height(height), Direction(direction) {}

    Vector3 Center{0, 0, 0};
    float Radius = 0.5f;
    float Height = 2.0f;
    Axis Direction = Axis::Y;

    // The end points of the inner segment and the radius, in world space.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

protected:
    bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace Engine
