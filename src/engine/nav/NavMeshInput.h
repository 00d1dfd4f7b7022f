#pragma once
#include "engine/core/Math.h"
#include "engine/nav/NavObstacle.h"

#include <vector>

namespace Engine {

// A flat walkable ground rectangle at y = 0 (x and z bounds) and what stands on it.
struct NavMeshInput {
    Vector2 GroundMin{0.0f};  // (x, z)
    Vector2 GroundMax{0.0f};  // (x, z)
    std::vector<NavObstacle> Obstacles;
};

}  // namespace Engine
