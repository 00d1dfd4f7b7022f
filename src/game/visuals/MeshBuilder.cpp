/*
 * Turns simple solids and surfaces into a flat list of triangles, each with three vertices of its
 * own that share the face's normal and colour. The solids, planes and rings are worked out in
 * local space and pass through AddOutward, which settles the winding, then AddTriangle, which
 * applies the current transform, and AddWorld, which computes the normal and stores the face.
 * Append goes straight to AddWorld, because its input is wound already. BuildInto empties the
 * geometry but keeps the transform, so a builder used again needs ResetTransform if the next mesh
 * is to start unplaced.
 */
#include "game/visuals/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Visuals {
namespace {

using Engine::Color;
using Engine::Vector3;

constexpr float Tau = 6.28318530718f;

// The w of 1 lets the translation take part. The resulting w is dropped, so the matrix has to be
// affine.
Vector3 Apply(const glm::mat4& m, const Vector3& p) { return Vector3(m * glm::vec4(p, 1.0f)); }
// A negative determinant means the matrix flips handedness: a scale of (-1, 1, 1) gives -1.
bool Mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }

// A fixed number in [0, 1) for a point on the unit sphere: shared corners of neighbouring faces
// get the same one, so a dented sphere stays closed.
float PointHash(const Vector3& p) {
    // Rounding to steps of 1/4096 hides tiny float differences, unless they straddle a step; 0.5
    // becomes 2048. Negative values go through a signed integer so that they wrap cleanly to
    // unsigned.
    auto q = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 4096.0f))); };
    uint32_t h = q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds up
    // to 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

}  // namespace

// Bits above the low 24 are ignored and alpha is 1. 0xFF8000 gives red 1, green 128/255 (about
// 0.502) and blue 0.
Engine::Color Rgb(uint32_t rgb) {
    return Color{float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1.0f};
}

// Alpha is kept as it is. Each channel clips separately, so brightening can shift the hue: 0.8 and
// 0.4 scaled by 1.5 become 1 and 0.6.
Engine::Color Shade(const Engine::Color& c, float factor) {
    return Color{Engine::Clamp01(c.R * factor), Engine::Clamp01(c.G * factor), Engine::Clamp01(c.B * factor), c.A};
}

// Takes points that are already placed. The normal comes from the placed corners, so a stretching
// transform needs no separate matrix for normals.
void MeshBuilder::AddWorld(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    Vector3 n = glm::cross(b - a, c - a);
    // This is twice the triangle's area. The negated comparison below also turns away NaN, which a
    // plain "less than" would let through.
    float length = glm::length(n);
    // Slivers would carry no usable normal.
    if (!(length > 1e-8f)) return;
    n /= length;
    // Read before the pushes, so that it is the index of the first new vertex.
    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.push_back({a, n, color});
    _vertices.push_back({b, n, color});
    _vertices.push_back({c, n, color});
    _indices.insert(_indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    Vector3 wa = Apply(_transform, a), wb = Apply(_transform, b), wc = Apply(_transform, c);
    // A mirror reverses the winding seen from the front; swapping two corners restores it, and
    // with it the normal's side.
    if (Mirrors(_transform)) std::swap(wb, wc);
    AddWorld(wa, wb, wc, color);
}

// The face is flipped when its normal points towards `inside`. This holds only if `inside` lies
// behind the face's plane, as it does for convex shapes. The test runs in local space, and
// AddTriangle deals with a mirror afterwards.
void MeshBuilder::AddOutward(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside, const Color& color) {
    const Vector3 centroid = (a + b + c) / 3.0f;
    if (glm::dot(glm::cross(b - a, c - a), centroid - inside) < 0.0f) std::swap(b, c);
    AddTriangle(a, b, c, color);
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void MeshBuilder::AddPlane(const Vector3& center, const Engine::Vector2& size, const Color& color) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // A plane has no inside, so a point one unit below plays that part and turns both triangles
    // upwards.
    const Vector3 below = center - Vector3(0, 1, 0);
    const Vector3 a = center + Vector3(-hx, 0, -hz), b = center + Vector3(hx, 0, -hz);
    const Vector3 c = center + Vector3(hx, 0, hz), d = center + Vector3(-hx, 0, hz);
    AddOutward(a, b, c, below, color);
    AddOutward(a, c, d, below, color);
}

// With an inner radius of 0 the ring becomes a disc: the second triangle of each segment loses its
// area and AddWorld drops it.
void MeshBuilder::AddRing(const Vector3& center, float innerRadius, float outerRadius, int segments, const Color& color) {
    segments = std::max(segments, 3);
    const Vector3 below = center - Vector3(0, 1, 0);
    for (int i = 0; i < segments; ++i) {
        const float t0 = Tau * float(i) / float(segments), t1 = Tau * float(i + 1) / float(segments);
        const Vector3 d0(std::cos(t0), 0, std::sin(t0)), d1(std::cos(t1), 0, std::sin(t1));
        const Vector3 i0 = center + d0 * innerRadius, i1 = center + d1 * innerRadius;
        const Vector3 o0 = center + d0 * outerRadius, o1 = center + d1 * outerRadius;
        AddOutward(i0, o0, o1, below, color);
        AddOutward(i0, o1, i1, below, color);
    }
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Color& color) {
    const Vector3 h = size * 0.5f;
    // Each argument is 0 for the low side or 1 for the high side of its axis.
    auto corner = [&](int x, int y, int z) { return center + Vector3(x ? h.x : -h.x, y ? h.y : -h.y, z ? h.z : -h.z); };
    // Each face by its four corners, walking around it.
    static constexpr std::array<std::array<std::array<int, 3>, 4>, 6> Faces{{
        {{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}},
        {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
        {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
    }};
    // Six faces of two triangles give 12 triangles and 36 vertices. The table's corner order need
    // not face outwards, since AddOutward turns each triangle.
    for (const auto& f : Faces) {
        const Vector3 a = corner(f[0][0], f[0][1], f[0][2]), b = corner(f[1][0], f[1][1], f[1][2]);
        const Vector3 c = corner(f[2][0], f[2][1], f[2][2]), d = corner(f[3][0], f[3][1], f[3][2]);
        AddOutward(a, b, c, center, color);
        AddOutward(a, c, d, center, color);
    }
}

void MeshBuilder::AddCylinder(const Vector3& from, const Vector3& to, float fromRadius, float toRadius, int sides,
                              const Color& color, std::optional<Color> capColor) {
    const Vector3 axis = to - from;
    const float length = glm::length(axis);
    // Checked before the division by the length. A radius of 0 or less counts as a tip, and two
    // tips leave nothing to draw.
    if (!(length > 1e-6f) || (fromRadius <= 0 && toRadius <= 0)) return;
    sides = std::max(sides, 3);
    const Vector3 dir = axis / length;
    // The cross product with the helper would vanish for a parallel axis, so axes within about 8
    // degrees of vertical use x instead of y.
    const Vector3 helper = std::abs(dir.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 u = glm::normalize(glm::cross(dir, helper));
    const Vector3 w = glm::cross(dir, u);
    // The middle of the axis lies behind the side faces and both caps, so one point serves them
    // all.
    const Vector3 inside = (from + to) * 0.5f;
    const Color cap = capColor.value_or(color);
    for (int i = 0; i < sides; ++i) {
        const float t0 = Tau * float(i) / float(sides), t1 = Tau * float(i + 1) / float(sides);
        const Vector3 d0 = u * std::cos(t0) + w * std::sin(t0), d1 = u * std::cos(t1) + w * std::sin(t1);
        const Vector3 a0 = from + d0 * fromRadius, a1 = from + d1 * fromRadius;
        const Vector3 b0 = to + d0 * toRadius, b1 = to + d1 * toRadius;
        // Two open ends need two triangles per side; a tip needs one, as the other would have no
        // area. Six sides with two caps make 24 triangles, a six-sided cone 12.
        if (fromRadius > 0 && toRadius > 0) {
            AddOutward(a0, a1, b1, inside, color);
            AddOutward(a0, b1, b0, inside, color);
        } else if (fromRadius > 0) {
            AddOutward(a0, a1, to, inside, color);
        } else {
            AddOutward(b0, b1, from, inside, color);
        }
        if (fromRadius > 0) AddOutward(from, a0, a1, inside, cap);
        if (toRadius > 0) AddOutward(to, b0, b1, inside, cap);
    }
}

void MeshBuilder::AddCone(const Vector3& base, float radius, float height, int sides, const Color& color) {
    AddCylinder(base, base + Vector3(0, height, 0), radius, 0.0f, sides, color);
}

void MeshBuilder::AddSphere(const Vector3& center, const Vector3& radii, int subdivisions, const Color& color, float jitter) {
    // With the golden ratio here, these twelve points are the corners of a regular icosahedron.
    const float p = 1.61803398875f;
    std::vector<Vector3> points{{-1, p, 0}, {1, p, 0}, {-1, -p, 0}, {1, -p, 0}, {0, -1, p}, {0, 1, p},
                                {0, -1, -p}, {0, 1, -p}, {p, 0, -1}, {p, 0, 1}, {-p, 0, -1}, {-p, 0, 1}};
    for (auto& v : points) v = glm::normalize(v);
    using Face = std::array<Vector3, 3>;
    static constexpr std::array<std::array<int, 3>, 20> Ico{{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}}};
    std::vector<Face> faces;
    for (const auto& f : Ico) faces.push_back({points[f[0]], points[f[1]], points[f[2]]});
    // Each pass splits a face into four: 20, 80, 320, then at most 1280 faces.
    for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
        std::vector<Face> finer;
        finer.reserve(faces.size() * 4);
        for (const Face& f : faces) {
            // Midpoints are pushed out to the unit sphere. Adding the ends in either order gives
            // the same sum, so two faces sharing an edge get the same midpoint and the same dent.
            const Vector3 ab = glm::normalize(f[0] + f[1]), bc = glm::normalize(f[1] + f[2]), ca = glm::normalize(f[2] + f[0]);
            finer.push_back({f[0], ab, ca});
            finer.push_back({ab, f[1], bc});
            finer.push_back({ca, bc, f[2]});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    auto place = [&](const Vector3& unit) {
        // Ranges from 1 - jitter up to 1 + jitter: a jitter of 0.2 and a hash of 0.75 give 1.1. A
        // jitter below 1 keeps each corner on its own side of the centre.
        const float dent = 1.0f + jitter * (PointHash(unit) * 2.0f - 1.0f);
        return center + unit * radii * dent;
    };
    for (const Face& f : faces) AddOutward(place(f[0]), place(f[1]), place(f[2]), center, color);
}

void MeshBuilder::Append(const MeshBuilder& other, const glm::mat4& transform) {
    const glm::mat4 m = _transform * transform;
    const bool mirrors = Mirrors(m);
    const auto& v = other._vertices;
    const auto& idx = other._indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = Apply(m, v[idx[i]].Position), b = Apply(m, v[idx[i + 1]].Position), c = Apply(m, v[idx[i + 2]].Position);
        if (mirrors) std::swap(b, c);
        // Normals are computed anew instead of copied. The first corner's colour stands for the
        // whole face, as AddWorld gives all three the same one.
        AddWorld(a, b, c, v[idx[i]].VertexColor);
    }
}

void MeshBuilder::BuildInto(Engine::Mesh& mesh) {
    // The vectors are moved, not copied; the clears after it give them a definite empty state for
    // the next mesh.
    mesh.SetGeometry(std::move(_vertices), std::move(_indices));
    _vertices.clear();
    _indices.clear();
}

}  // namespace Visuals
