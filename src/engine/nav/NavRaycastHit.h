#pragma once
#include "engine/core/Math.h"

namespace Engine {

// Where a straight walk over the mesh stops at an edge.
struct NavRaycastHit {
    Vector3 Position{0.0f};
    Vector3 Normal{0.0f};
    float Distance = 0.0f;
};

}  // namespace Engine
