#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around Center (local); the radius grows with the largest axis of the world scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0)) : Center(center), Radius(radius) {}

    Vector3 Center{0, 0, 0};
    float Radius = 0.5f;

    Vector3 WorldCenter() const { return WorldPose().ToWorld(Center); }
    float WorldRadius() const;

protected:
    bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace Engine
