#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"

#include <cstdint>
#include <vector>

namespace Engine {

// One corner of a mesh: where it is, which way it faces, and its colour (low-poly shapes are
// coloured per vertex; the material's colour tints them).
struct MeshVertex {
    Vector3 Position{0.0f};
    Vector3 Normal{0, 1, 0};
    Color VertexColor{1, 1, 1, 1};
};

// A shape to draw, known by its asset name: triangles over shared vertices, and its bounds.
// A backend uploads the geometry once and again whenever Version changes.
class Mesh : public DataAsset {
public:
    Mesh() = default;
    Mesh(const Vector3& boundsCenter, const Vector3& boundsSize) : BoundsCenter(boundsCenter), BoundsSize(boundsSize) {}
    // An axis-aligned box around the mesh, in its own space.
    Vector3 BoundsCenter{0, 0, 0};
    Vector3 BoundsSize{1, 1, 1};
    Vector3 BoundsMin() const { return BoundsCenter - BoundsSize * 0.5f; }
    Vector3 BoundsMax() const { return BoundsCenter + BoundsSize * 0.5f; }

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }  // three per triangle
    uint32_t Version() const { return _version; }
    bool HasGeometry() const { return !_indices.empty(); }

    // Replaces the geometry and fits the bounds around it.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
        _vertices = std::move(vertices);
        _indices = std::move(indices);
        ++_version;
        if (_vertices.empty()) return;
        Vector3 lo = _vertices[0].Position, hi = lo;
        for (const auto& v : _vertices) {
            lo = glm::min(lo, v.Position);
            hi = glm::max(hi, v.Position);
        }
        BoundsCenter = (lo + hi) * 0.5f;
        BoundsSize = hi - lo;
    }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    uint32_t _version = 0;
};

}  // namespace Engine
