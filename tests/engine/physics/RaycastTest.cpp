/*
 * Casts rays at sphere, box and capsule colliders and at a plane, with shapes placed so that
 * distance, point and normal can be worked out by hand. The fixture loads an empty scene and
 * builds one object per collider. Casts through the physics world apply a layer mask and see just
 * the colliders that are enabled at that moment, while casts on one collider test its shape and
 * transform alone. The plane test needs no runtime. The last test counts the heap allocations made
 * during world casts.
 */
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Plane.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
struct RaycastTest : ::testing::Test {
    Runtime rt;
    // Bound to a part of rt, so rt has to be declared first: members are initialised in
    // declaration order.
    PhysicsWorld& world = rt.Physics();

    RaycastTest() {
        rt.Scenes().Register("Test", [](Scene&) {});
        rt.Scenes().LoadScene("Test");
    }
    // Position and layer are set before the component is added, and the remaining arguments go to
    // the collider's constructor. The result is the component; its object is reached through
    // GetGameObject.
    template <typename T, typename... Args>
    T& Make(const Vector3& position, int layer, Args&&... args) {
        GameObject& go = rt.CreateObject("c");
        go.GetTransform().SetPosition(position);
        go.SetLayer(layer);
        return go.AddComponent<T>(std::forward<Args>(args)...);
    }
};

// Compares the length of the difference, so eps bounds the distance between the two points and not
// each coordinate.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, eps)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}
}  // namespace

TEST_F(RaycastTest, NearestHitRespectingLayerMaskAndMaxDistance) {
    auto& farSphere = Make<SphereCollider>({0, 0, 10}, 0, 1.0f);
    auto& box = Make<BoxCollider>({0, 0, 5}, 3, Vector3(2, 2, 2));
    auto& nearSphere = Make<SphereCollider>({0, 0, 3}, 0, 0.5f);
    Make<SphereCollider>({5, 0, 4}, 0, 1.0f);  // off the ray
    Ray ray({0, 0, 0}, {0, 0, 2});            // direction is normalised

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(ray, hit));
    EXPECT_EQ(hit.Collider, &nearSphere);
    // The sphere's front is at 3 - 0.5 = 2.5. Had the direction kept its length of 2, the ray
    // parameter here would be 1.25.
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-4f);
    ExpectNear(hit.Point, {0, 0, 2.5f});
    ExpectNear(hit.Normal, {0, 0, -1});

    // Leaving out layer 0 removes both spheres on the ray. The box remains, with its near face at
    // 5 - 1 = 4.
    ASSERT_TRUE(world.Raycast(ray, 100, ~LayerMask::OfLayer(0), hit));
    EXPECT_EQ(hit.Collider, &box);
    EXPECT_NEAR(hit.Distance, 4.0f, 1e-4f);
    ExpectNear(hit.Normal, {0, 0, -1});

    // 2.4 stops just short of the near sphere's surface at 2.5.
    EXPECT_FALSE(world.Raycast(ray, 2.4f, LayerMask::Everything(), hit));
    EXPECT_FALSE(world.Raycast(ray, 100, LayerMask::OfLayer(7), hit));
    EXPECT_FALSE(world.Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit)) << "nothing behind";
    EXPECT_FALSE(world.Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit)) << "zero direction";

    std::vector<RaycastHit> all;
    // The far sphere's surface is at 10 - 1 = 9, inside the limit of 9.5. It was created first but
    // must come last, since hits are ordered by distance.
    ASSERT_EQ(world.RaycastAll(ray, 9.5f, LayerMask::Everything(), all), 3u);
    EXPECT_EQ(all[0].Collider, &nearSphere);
    EXPECT_EQ(all[1].Collider, &box);
    EXPECT_EQ(all[2].Collider, &farSphere);
    // The vector still holds three hits when this call starts, yet the return value counts this
    // cast's hits alone.
    EXPECT_EQ(world.RaycastAll(ray, 9.5f, LayerMask::OfLayer(3), all), 1u);
}

TEST_F(RaycastTest, OnlyEnabledCollidersTakePart) {
    auto& a = Make<SphereCollider>({0, 0, 3}, 0, 0.5f);
    auto& b = Make<SphereCollider>({0, 0, 6}, 0, 0.5f);
    EXPECT_EQ(world.ColliderCount(), 2u);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    a.SetEnabled(false);
    ASSERT_TRUE(world.Raycast(ray, hit));
    EXPECT_EQ(hit.Collider, &b);
    a.SetEnabled(true);
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(world.ColliderCount(), 1u);
    // No frame is stepped before the next cast, so the destroyed object's collider must leave the
    // world at once. With b inactive too, nothing is left to hit.
    rt.Destroy(a.GetGameObject());
    EXPECT_FALSE(world.Raycast(ray, hit));
    EXPECT_EQ(world.ColliderCount(), 0u);
    b.GetGameObject().SetActive(true);
    ASSERT_TRUE(world.Raycast(ray, hit));
    EXPECT_EQ(hit.Collider, &b);
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(RaycastTest, BoxTurnsAndScalesWithItsTransform) {
    auto& box = Make<BoxCollider>({0, 0, 0}, 0);
    box.GetTransform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    // Off-centre ray meets the face whose normal now points to (+x, -z).
    ASSERT_TRUE(box.Raycast(Ray({0.2f, 0, -10}, {0, 0, 1}), 100, hit));
    // Turned by 45 degrees, the unit box has its front corner at z = -0.707 and x = 0. The face
    // recedes one unit in z per unit of x, so at x = 0.2 it is at z = -0.507 and the distance is
    // 9.493.
    EXPECT_NEAR(hit.Distance, 10 - (std::sqrt(0.5f) - 0.2f), 1e-4f);
    ExpectNear(hit.Normal, glm::normalize(Vector3(1, 0, -1)));
    EXPECT_FALSE(box.Raycast(Ray({0.75f, 0, -10}, {0, 0, 1}), 100, hit)) << "past the turned corner";

    // Under a scaled, turned parent: the box is 4 long along world x, centred at x = 3.
    GameObject& parent = rt.CreateObject("parent");
    parent.GetTransform().SetPosition({3, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({1, 1, 2});
    box.GetTransform().SetParent(&parent.GetTransform(), false);
    box.GetTransform().SetLocalPosition({0, 0, 0});
    // The quaternion takes w first, so this is the identity; it clears the 45-degree turn from the
    // first half.
    box.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    // Depth 2 times the parent's z scale of 2 gives 4, and the parent's turn lays that along world
    // x: the box spans x = 1 to 5. Its width across z stays 1, so the ray at z = 0.6 misses.
    box.Size = {1, 1, 2};
    ASSERT_TRUE(box.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 100, hit));
    EXPECT_NEAR(hit.Point.x, 1.0f, 1e-4f);
    ExpectNear(hit.Normal, {-1, 0, 0});
    EXPECT_FALSE(box.Raycast(Ray({-10, 0, 0.6f}, {1, 0, 0}), 100, hit));
}

TEST_F(RaycastTest, CapsuleSidesAndCaps) {
    // Upright: radius 0.5, 3 tall, so the cap centres are at y = +-1 and the top is y = 1.5.
    auto& upright = Make<CapsuleCollider>({0, 0, 0}, 0, 0.5f, 3.0f);
    // Distance and Normal are read only when Hits is true.
    struct Case {
        Vector3 Origin, Direction;
        bool Hits;
        float Distance;
        Vector3 Normal;
    };
    // In the cap row the ray passes 0.3 above the cap centre, so it meets the sphere at x =
    // -sqrt(0.25 - 0.09) = -0.4. That gives distance 4.6 and normal (-0.4, 0.3) / 0.5 = (-0.8,
    // 0.6). A ray that starts inside reports no hit.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},        // side
        {{-5, 1, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},        // where side meets cap
        {{-5, 1.3f, 0}, {1, 0, 0}, true, 4.6f, {-0.8f, 0.6f, 0}},  // on the cap
        {{-5, 1.6f, 0}, {1, 0, 0}, false, 0, {}},               // above the top
        {{0, 10, 0}, {0, -1, 0}, true, 8.5f, {0, 1, 0}},        // down the axis onto the top
        {{0.3f, -10, 0}, {0, 1, 0}, true, 8.6f, {0.6f, -0.8f, 0}},  // up, beside the axis
        {{0, 0, 0.2f}, {1, 0, 0}, false, 0, {}},                // starts inside
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool hits = upright.Raycast(Ray(c.Origin, c.Direction), 100, hit);
        ASSERT_EQ(hits, c.Hits) << "from y=" << c.Origin.y << " x=" << c.Origin.x;
        if (!hits) continue;
        EXPECT_NEAR(hit.Distance, c.Distance, 1e-4f) << "from y=" << c.Origin.y;
        ExpectNear(hit.Normal, c.Normal);
    }
    // Along X, turned to lie along world Z.
    auto& lying = Make<CapsuleCollider>({10, 0, 0}, 0, 0.5f, 3.0f, CapsuleCollider::Axis::X);
    lying.GetTransform().SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(lying.Raycast(Ray({10, 0, -10}, {0, 0, 1}), 100, hit));
    // The near tip is half the height from the centre, at z = -1.5. Across x the turned capsule
    // reaches only 9.5 to 10.5, so the ray at 8.5 passes it.
    EXPECT_NEAR(hit.Distance, 8.5f, 1e-4f);
    EXPECT_FALSE(lying.Raycast(Ray({8.5f, 0, -10}, {0, 0, 1}), 100, hit));
}

TEST(PlaneTest, CameraRayOntoTheGround) {
    Plane ground({0, 1, 0}, Vector3(0, 0, 0));
    // A camera above and behind, tilted down by 40 degrees and turned by 30.
    Vector3 eye(2, 12, -9);
    Vector3 forward = QuaternionFromEuler({40, 30, 0}) * Vector3(0, 0, 1);
    Ray ray(eye, forward);
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(ray, enter));
    Vector3 p = ray.GetPoint(enter);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // The ray drops sin(40) = 0.643 per unit of length, so falling 12 takes about 18.67.
    EXPECT_NEAR(enter, 12 / std::sin(glm::radians(40.0f)), 1e-3f);
    EXPECT_NEAR(std::atan2(p.x - eye.x, p.z - eye.z), glm::radians(30.0f), 1e-4f);

    EXPECT_FALSE(ground.Raycast(Ray(eye, {1, 0, 0}), enter)) << "parallel";
    EXPECT_FALSE(ground.Raycast(Ray(eye, {0, 1, 0}), enter)) << "looking up";
    // The upward cast fails but still writes the signed distance: the plane lies 12 behind the
    // origin.
    EXPECT_NEAR(enter, -12.0f, 1e-4f);
    // Tilted plane through a point, hit from below too.
    Plane ramp({0, 1, -1}, Vector3(0, 1, 0));
    // The normal is passed in with length sqrt(2). At x = z = 0 the plane is at y = 1, which is 6
    // above the origin of the ray.
    ASSERT_TRUE(ramp.Raycast(Ray({0, -5, 0}, {0, 1, 0}), enter));
    EXPECT_NEAR(enter, 6.0f, 1e-4f);
    EXPECT_NEAR(ramp.GetDistanceToPoint({0, 1, 0}), 0.0f, 1e-5f);
}

TEST_F(RaycastTest, CastsAllocateNothing) {
    for (int i = 0; i < 100; ++i) {
        Make<SphereCollider>({float(i % 10), 0, float(i / 10) + 2}, i % 4, 0.4f);
        Make<BoxCollider>({float(i % 10), 2, float(i / 10) + 2}, i % 4);
        Make<CapsuleCollider>({float(i % 10), -2, float(i / 10) + 2}, i % 4);
    }
    std::vector<RaycastHit> all;
    // Room for more than the 300 colliders, so the vector never has to grow while allocations are
    // counted.
    all.reserve(400);
    RaycastHit hit;
    Ray ray({0.1f, 0, -1}, {0, 0, 1});
    // Created after all the setup, so that only the two casts below are counted.
    Testing::AllocationGuard guard;
    EXPECT_TRUE(world.Raycast(ray, 50, LayerMask::Everything(), hit));
    EXPECT_GT(world.RaycastAll(Ray({-1, 0.1f, 4}, {1, 0, 0}), 50, LayerMask::Everything(), all), 0u);
    EXPECT_EQ(guard.Count(), 0u);
}
