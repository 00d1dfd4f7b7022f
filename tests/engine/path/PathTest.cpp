#include "engine/path/Path.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what = "") {
    EXPECT_NEAR(glm::length(a - b), 0.0f, eps) << what << " (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                               << b.x << ", " << b.y << ", " << b.z << ")";
}

// Uneven spacing and sharp turns: where a uniform Catmull-Rom would loop.
const std::vector<Vector3> Wiggly = {{0, 0, 0}, {1, 0, 0}, {1.2f, 0, 6}, {8, 2, 6}, {8, 0, 0.5f}, {9, 0, 0}};
}  // namespace

TEST(PathTest, StraightPathMeasuresItsLengthAndMapsDistanceLinearly) {
    // Uneven spacing along one line: the curve stays on it and distance is exact.
    Path path({{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    for (float d : {0.0f, 0.3f, 1.0f, 1.25f, 4.0f, 9.99f, 10.0f})
        ExpectNear(path.PointAtDistance(d), Vector3(d, 0, 0), 1e-4f, "point");
    ExpectNear(path.TangentAtDistance(5), Vector3(1, 0, 0), 1e-5f, "tangent");
    // Open paths clamp outside [0, Length].
    ExpectNear(path.PointAtDistance(-3), Vector3(0, 0, 0), 1e-5f, "before start");
    ExpectNear(path.PointAtDistance(42), Vector3(10, 0, 0), 1e-4f, "after end");
    EXPECT_NEAR(path.ClosestDistance({4, 3, -1}), 4.0f, 1e-3f);
    EXPECT_NEAR(path.ClosestDistance({-5, 0, 0}), 0.0f, 1e-5f);
}

TEST(PathTest, CurvePassesEveryWaypointWithUniformSpeed) {
    Path path(Wiggly);
    float previous = -1;
    for (const Vector3& w : path.Waypoints()) {
        float d = path.ClosestDistance(w);
        ExpectNear(path.PointAtDistance(d), w, 2e-3f, "waypoint on the curve");
        EXPECT_GT(d, previous) << "waypoints in order along the path";
        previous = d;
    }
    // Arc length: equal steps of distance are equal steps along the curve, the tangent is
    // the direction of travel, and the curve is longer than the polyline is short.
    float polyline = 0;
    for (size_t i = 1; i < Wiggly.size(); ++i) polyline += glm::length(Wiggly[i] - Wiggly[i - 1]);
    EXPECT_GT(path.Length(), polyline);
    EXPECT_LT(path.Length(), polyline * 1.3f);
    const float step = 0.05f;
    for (float d = 0; d + step <= path.Length(); d += 0.37f) {
        Vector3 a = path.PointAtDistance(d), b = path.PointAtDistance(d + step);
        EXPECT_NEAR(glm::length(b - a), step, step * 0.02f) << "at " << d;
        EXPECT_GT(glm::dot(glm::normalize(b - a), path.TangentAtDistance(d + step / 2)), 0.999f) << "at " << d;
        Vector3 point, tangent;
        path.PoseAtDistance(d, point, tangent);
        EXPECT_EQ(point, a) << "at " << d;
        EXPECT_EQ(tangent, path.TangentAtDistance(d)) << "at " << d;
    }
}

TEST(PathTest, ClosedPathWrapsSmoothlyThroughTheSeam) {
    Path path({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}, {0, 0, 0}}, true);  // repeated first point dropped
    ASSERT_TRUE(path.IsClosed());
    EXPECT_EQ(path.Waypoints().size(), 4u);
    float L = path.Length();
    EXPECT_GT(L, 14.0f);
    ExpectNear(path.PointAtDistance(0), {0, 0, 0}, 1e-5f);
    ExpectNear(path.PointAtDistance(L + 1.5f), path.PointAtDistance(1.5f), 1e-4f, "wraps forwards");
    ExpectNear(path.PointAtDistance(-1.5f), path.PointAtDistance(L - 1.5f), 1e-4f, "wraps backwards");
    ExpectNear(path.PointAtDistance(L - 0.01f), {0, 0, 0}, 0.02f, "seam is continuous");
    EXPECT_GT(glm::dot(path.TangentAtDistance(L - 0.01f), path.TangentAtDistance(0.01f)), 0.99f);
}

TEST(PathTest, DegenerateWaypointLists) {
    Path empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.PointAtDistance(3), {0, 0, 0}, 0);
    EXPECT_EQ(empty.ClosestDistance({1, 1, 1}), 0.0f);

    Path single({{2, 3, 4}}, true);
    EXPECT_FALSE(single.IsClosed());
    ExpectNear(single.PointAtDistance(1), {2, 3, 4}, 0);
    ExpectNear(single.TangentAtDistance(1), {0, 0, 1}, 0);

    // Repeated points are dropped instead of making zero-length knots (NaN).
    Path repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}});
    EXPECT_EQ(repeated.Waypoints().size(), 2u);
    EXPECT_NEAR(repeated.Length(), 5.0f, 1e-4f);
    ExpectNear(repeated.PointAtDistance(2.5f), {0, 0, 2.5f}, 1e-4f);

    // Two points cannot make a loop: the path stays open.
    Path twoClosed({{0, 0, 0}, {3, 0, 0}}, true);
    EXPECT_FALSE(twoClosed.IsClosed());
    EXPECT_NEAR(twoClosed.Length(), 3.0f, 1e-4f);
}
