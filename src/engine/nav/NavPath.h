#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

enum class NavPathStatus { Invalid, Partial, Complete };

// Corners of a path over the mesh, from the start point to the end (or to the nearest
// reachable point when Partial).
struct NavPath {
    std::vector<Vector3> Corners;
    NavPathStatus Status = NavPathStatus::Invalid;

    float Length() const {
        float length = 0.0f;
        for (size_t i = 1; i < Corners.size(); ++i) length += glm::length(Corners[i] - Corners[i - 1]);
        return length;
    }
};

}  // namespace Engine
