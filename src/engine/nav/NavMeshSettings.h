#pragma once
#include "engine/core/Math.h"

namespace Engine {

// How the navigation mesh is voxelised and which agents it is made for.
struct NavMeshSettings {
    float AgentRadius = 0.4f;   // walls and obstacles are pushed out by this much
    float AgentHeight = 1.8f;
    float MaxClimb = 0.4f;
    float CellSize = 0.25f;     // horizontal voxel size in metres
    float CellHeight = 0.1f;
    // Half size of the box searched for the nearest mesh point (destinations, placement).
    Vector3 QueryExtents{3.0f, 2.0f, 3.0f};
    int MaxAgents = 256;
};

}  // namespace Engine
