#pragma once
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"

namespace Engine {

// A shape to draw, known by its asset name. Only its bounds for now; the geometry is the
// backend's business.
class Mesh : public DataAsset {
public:
    Mesh() = default;
    Mesh(const Vector3& boundsCenter, const Vector3& boundsSize) : BoundsCenter(boundsCenter), BoundsSize(boundsSize) {}

    // An axis-aligned box around the mesh, in its own space.
    Vector3 BoundsCenter{0, 0, 0};
    Vector3 BoundsSize{1, 1, 1};

    Vector3 BoundsMin() const { return BoundsCenter - BoundsSize * 0.5f; }
    Vector3 BoundsMax() const { return BoundsCenter + BoundsSize * 0.5f; }
};

}  // namespace Engine
