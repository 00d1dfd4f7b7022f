#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Collider;

// What a ray cast met: the collider, the world point, the distance along the ray and the
// outward surface normal there.
struct RaycastHit {
    Engine::Collider* Collider = nullptr;
    Vector3 Point{0, 0, 0};
    Vector3 Normal{0, 1, 0};
    float Distance = 0;
};

}  // namespace Engine
