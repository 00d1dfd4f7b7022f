/*
 * Keeps a flat list of colliders and tests rays against those on the wanted layers. Each collider
 * stores its world and its place in the list, and Add and Remove keep both in step with the list,
 * so removal needs no search.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace Engine {

PhysicsWorld::~PhysicsWorld() {
    // A collider that outlives the world must not call back into it from its destructor.
    for (Collider* c : _colliders) c->_world = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world == this) return;
    if (collider._world) collider._world->Remove(collider);
    collider._world = this;
    collider._worldIndex = _colliders.size();
    _colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) return;
    // Swap with the last: order does not matter, hits are sorted by distance.
    size_t i = collider._worldIndex;
    // With A, B, C listed, removing A puts C at index 0. If the collider is itself the last, these
    // writes change nothing.
    Collider* last = _colliders.back();
    _colliders[i] = last;
    last->_worldIndex = i;
    _colliders.pop_back();
    collider._world = nullptr;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& out) const {
    if (!ray.IsValid() || !(maxDistance >= 0)) return false;
    // The range shrinks to the nearest hit so far, so later shapes can reject sooner.
    float best = maxDistance;
    bool found = false;
    RaycastHit hit;
    for (const Collider* c : _colliders) {
        if (!layerMask.Contains(c->Layer())) continue;
        if (c->Cast(ray, best, hit)) {
            best = hit.Distance;
            out = hit;
            found = true;
        }
    }
    return found;
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                std::vector<RaycastHit>& out) const {
    // Cleared before the checks, so a refused ray leaves no old hits behind.
    out.clear();
    if (!ray.IsValid() || !(maxDistance >= 0)) return 0;
    RaycastHit hit;
    for (const Collider* c : _colliders) {
        if (!layerMask.Contains(c->Layer())) continue;
        if (c->Cast(ray, maxDistance, hit)) out.push_back(hit);
    }
    // Hits at equal distance come out in no particular order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return out.size();
}

}  // namespace Engine
