#pragma once
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace Engine {

class Collider;

// Every enabled collider, and ray casts against them. A linear scan: each shape rejects
// cheaply on its bounding sphere first, which is enough for a few thousand colliders.
// Casting allocates nothing (RaycastAll only grows the caller's vector).
class PhysicsWorld {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest hit within maxDistance on a layer in the mask; `out` is written only on a hit.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& out) const;
    bool Raycast(const Ray& ray, RaycastHit& out) const {
        return Raycast(ray, Infinity, LayerMask::Everything(), out);
    }
    // Every hit (one per collider), nearest first, replacing the contents of `out`.
    size_t RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask, std::vector<RaycastHit>& out) const;

    size_t ColliderCount() const { return _colliders.size(); }
    const std::vector<Collider*>& Colliders() const { return _colliders; }

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::vector<Collider*> _colliders;
};

}  // namespace Engine
