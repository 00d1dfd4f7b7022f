#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Visuals {

// Collects flat-shaded, vertex-coloured triangles for a low-poly mesh. Each triangle owns its
// three corners, so every face keeps its own normal: the faceted look. Closed shapes are wound
// counter-clockwise seen from outside, with their normals pointing out. Shapes land in the
// builder's current transform.
class MeshBuilder {
public:
    // Geometry added from now on is placed by `transform` (a mirror is allowed: windings follow).
    void SetTransform(const glm::mat4& transform) { _transform = transform; }
    const glm::mat4& Transform() const { return _transform; }
    void ResetTransform() { _transform = glm::mat4(1.0f); }

    // One face, counter-clockwise from its front. A triangle without area is left out.
    void AddTriangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Color& color);
    // A flat four-cornered face, corners counter-clockwise from its front.
    void AddQuad(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Vector3& d,
                 const Engine::Color& color);
    // A level rectangle facing up, centred at `center`, `size` along x and z.
    void AddPlane(const Engine::Vector3& center, const Engine::Vector2& size, const Engine::Color& color);
    // A level ring facing up between two radii.
    void AddRing(const Engine::Vector3& center, float innerRadius, float outerRadius, int segments, const Engine::Color& color);

    // An axis-aligned box (in the current transform) centred at `center`.
    void AddBox(const Engine::Vector3& center, const Engine::Vector3& size, const Engine::Color& color);
    // A prism of `sides` faces (at least 3) from `from` to `to`, narrowing from `fromRadius` to
    // `toRadius`; a radius of 0 makes a cone's tip. Ends with a radius are capped, in `capColor`
    // where given.
    void AddCylinder(const Engine::Vector3& from, const Engine::Vector3& to, float fromRadius, float toRadius, int sides,
                     const Engine::Color& color, std::optional<Engine::Color> capColor = std::nullopt);
    // An upright cone standing on `base`.
    void AddCone(const Engine::Vector3& base, float radius, float height, int sides, const Engine::Color& color);
    // An icosahedron (0 subdivisions) or a rounder sphere (1, 2), stretched to `radii`. `jitter`
    // (a share of the radius) dents the corners by a fixed pattern, for leafy crowns.
    void AddSphere(const Engine::Vector3& center, const Engine::Vector3& radii, int subdivisions, const Engine::Color& color,
                   float jitter = 0.0f);

    // Another builder's triangles, placed by `transform` and then by this builder's transform.
    void Append(const MeshBuilder& other, const glm::mat4& transform = glm::mat4(1.0f));

    bool Empty() const { return _indices.empty(); }
    size_t TriangleCount() const { return _indices.size() / 3; }
    const std::vector<Engine::MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

    // Hands the geometry to `mesh` (which fits its bounds) and leaves the builder empty.
    void BuildInto(Engine::Mesh& mesh);

private:
    // A face of a closed shape: turned so that it faces away from `inside`, then added.
    void AddOutward(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, const Engine::Vector3& inside,
                    const Engine::Color& color);
    void AddWorld(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Color& color);

    glm::mat4 _transform{1.0f};
    std::vector<Engine::MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
};

// Colours written as 0xRRGGBB.
Engine::Color Rgb(uint32_t rgb);
// `c` with its red, green and blue scaled by `factor` (kept in 0..1).
Engine::Color Shade(const Engine::Color& c, float factor);

}  // namespace Visuals
