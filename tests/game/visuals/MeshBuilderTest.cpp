/*
 * Checks the geometry that MeshBuilder collects: the direction of its faces under several
 * transforms, the pieces it leaves out, and how finished geometry is passed on. ExpectOutward does
 * the main work by walking the index list three entries at a time, and it needs a point inside the
 * shape, moved by the same transform. The last test follows boxes from one builder into another
 * and then into an Engine::Mesh.
 */
#include "game/visuals/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using Engine::Vector3;
using Visuals::MeshBuilder;

namespace {

Vector3 FaceCentre(const MeshBuilder& b, size_t tri) {
    const auto& v = b.Vertices();
    const auto& i = b.Indices();
    return (v[i[tri * 3]].Position + v[i[tri * 3 + 1]].Position + v[i[tri * 3 + 2]].Position) / 3.0f;
}

// Every face of a closed convex shape around `inside` must face away from it, and its winding
// must agree with its normal, or a culling renderer drops it.
void ExpectOutward(const MeshBuilder& b, const Vector3& inside, const std::string& what) {
    // An empty builder would otherwise pass, as the loop would have no face to check.
    ASSERT_FALSE(b.Empty()) << what;
    const auto& v = b.Vertices();
    const auto& idx = b.Indices();
    for (size_t t = 0; t < b.TriangleCount(); ++t) {
        const auto& a = v[idx[t * 3]];
        const auto& p1 = v[idx[t * 3 + 1]];
        const auto& p2 = v[idx[t * 3 + 2]];
        EXPECT_NEAR(glm::length(a.Normal), 1.0f, 1e-4f) << what << " face " << t;
        // The cross product of the two edges points to the side the winding faces, and its length
        // is twice the area. Asking for more than zero therefore also rejects a face without area.
        EXPECT_GT(glm::dot(glm::cross(p1.Position - a.Position, p2.Position - a.Position), a.Normal), 0.0f)
            << what << " face " << t << ": winding against its normal";
        // Compares the normal with the way from the inside point to the middle of the face. The
        // point must lie behind the plane of each face, so a shape with deep hollows could fail
        // here although it is closed.
        EXPECT_GT(glm::dot(a.Normal, FaceCentre(b, t) - inside), 0.0f) << what << " face " << t << " faces inwards";
        EXPECT_EQ(a.Normal, p1.Normal) << what << ": flat faces share one normal";
        EXPECT_EQ(a.Normal, p2.Normal) << what;
    }
}

}  // namespace

TEST(MeshBuilder, ClosedShapesFaceOutwardsAlsoUnderMirrorsAndRotations) {
    const Engine::Color c{1, 1, 1, 1};
    // The shapes below are laid out around this point, which is what makes it a valid inside
    // point. The cone, for example, starts 1 below it and is 2 tall.
    const Vector3 at(1, 2, 3);
    struct Case {
        std::string Name;
        std::function<void(MeshBuilder&)> Add;
    };
    const std::vector<Case> shapes{
        {"box", [&](MeshBuilder& b) { b.AddBox(at, {1, 2, 3}, c); }},
        {"prism", [&](MeshBuilder& b) { b.AddCylinder(at - Vector3(0, 1, 0), at + Vector3(0, 1, 0), 0.5f, 0.3f, 7, c); }},
        {"slanted prism", [&](MeshBuilder& b) { b.AddCylinder(at - Vector3(1, 0.2f, 0.5f), at + Vector3(1, 0.2f, 0.5f), 0.4f, 0.4f, 5, c); }},
        {"cone", [&](MeshBuilder& b) { b.AddCone(at - Vector3(0, 1, 0), 0.8f, 2.0f, 6, c); }},
        {"tip down", [&](MeshBuilder& b) { b.AddCylinder(at - Vector3(0, 1, 0), at + Vector3(0, 1, 0), 0.0f, 0.6f, 6, c); }},
        {"icosahedron", [&](MeshBuilder& b) { b.AddSphere(at, {1, 0.5f, 2}, 0, c); }},
        {"dented sphere", [&](MeshBuilder& b) { b.AddSphere(at, Vector3(1.5f), 2, c, 0.12f); }},
    };
    // A scale of -1 along x reverses the winding of each triangle, so the order of the corners has
    // to be turned back for the faces to stay visible. The scale of 2 along y also stretches the
    // shape, and the normals must still come out with length 1.
    const std::vector<std::pair<std::string, glm::mat4>> transforms{
        {"identity", glm::mat4(1.0f)},
        {"rotated", glm::rotate(glm::translate(glm::mat4(1.0f), Vector3(4, 0, -2)), 1.1f, glm::normalize(Vector3(1, 2, 0.5f)))},
        {"mirrored", glm::scale(glm::mat4(1.0f), Vector3(-1, 2, 1))},
    };
    for (const auto& [tname, m] : transforms)
        for (const Case& s : shapes) {
            MeshBuilder b;
            b.SetTransform(m);
            s.Add(b);
            // The inside point takes the same matrix as the shape, with a w of 1 so that the
            // translation applies to it.
            ExpectOutward(b, Vector3(m * glm::vec4(at, 1)), s.Name + " " + tname);
        }
}

TEST(MeshBuilder, FlatPiecesFaceUpAndSliversAreLeftOut) {
    MeshBuilder b;
    b.AddPlane({0, 0, 0}, {2, 3}, Engine::Color{});
    b.AddRing({0, 0.1f, 0}, 0.5f, 1.0f, 8, Engine::Color{});
    for (const auto& v : b.Vertices()) EXPECT_NEAR(v.Normal.y, 1.0f, 1e-5f);
    // Two triangles for the plane and two for each of the ring's 8 segments.
    EXPECT_EQ(b.TriangleCount(), 2u + 16u);

    // Pieces without area have no direction for a normal, so they are dropped. The cylinder
    // without length loses its end discs as well. The box of height 0 loses its four sides and
    // keeps top and bottom at two triangles each, which gives the 4.
    MeshBuilder slivers;
    slivers.AddTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, Engine::Color{});          // on one line
    slivers.AddCylinder({0, 0, 0}, {0, 0, 0}, 1, 1, 6, Engine::Color{});            // no length
    slivers.AddBox({0, 0, 0}, {1, 0, 1}, Engine::Color{});                          // flat box: only its two faces
    EXPECT_EQ(slivers.TriangleCount(), 4u);
}

TEST(MeshBuilder, AppendPlacesAndBuildIntoHandsOverAndEmpties) {
    MeshBuilder part;
    part.AddBox({0, 0, 0}, {1, 1, 1}, Visuals::Rgb(0xFF0000));
    MeshBuilder mirrored;
    mirrored.Append(part, glm::scale(glm::mat4(1.0f), Vector3(-1, 1, 1)));
    ExpectOutward(mirrored, {0, 0, 0}, "appended in a mirror");

    MeshBuilder whole;
    whole.SetTransform(glm::translate(glm::mat4(1.0f), Vector3(0, 10, 0)));
    // The matrix passed in and the builder's own transform add up: 5 along x from the one and 10
    // up from the other put the box around (5, 10, 0).
    whole.Append(part, glm::translate(glm::mat4(1.0f), Vector3(5, 0, 0)));
    // Has to come before the second Append, since with two boxes no single point would lie inside
    // the whole.
    ExpectOutward(whole, {5, 10, 0}, "appended");
    // Without a matrix the builder's transform alone applies, so this box ends up around (0, 10,
    // 0). Two boxes of 12 triangles make 24, hence 72 indices in the mesh.
    whole.Append(part);
    EXPECT_EQ(whole.TriangleCount(), 24u);

    Engine::Mesh mesh;
    const uint32_t version = mesh.Version();
    whole.BuildInto(mesh);
    EXPECT_TRUE(whole.Empty());
    EXPECT_TRUE(whole.Vertices().empty());
    EXPECT_EQ(mesh.Indices().size(), 72u);
    // The version has to rise when the geometry is replaced, so that a holder of the old number
    // can tell.
    EXPECT_GT(mesh.Version(), version);
    // The boxes are 1 wide: the one around x = 0 starts at -0.5 and the one around x = 5 ends at
    // 5.5.
    EXPECT_NEAR(mesh.BoundsMin().x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh.BoundsMax().x, 5.5f, 1e-5f);
    EXPECT_NEAR(mesh.BoundsCenter.y, 10.0f, 1e-5f);
    EXPECT_EQ(mesh.Vertices()[0].VertexColor, Visuals::Rgb(0xFF0000));
}
