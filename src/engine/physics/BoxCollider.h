#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box of Size around Center, both local: it turns and scales with its transform.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0)) : Center(center), Size(size) {}

    Vector3 Center{0, 0, 0};
    Vector3 Size{1, 1, 1};

protected:
    bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace Engine
