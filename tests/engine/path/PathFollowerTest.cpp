/*
 * Moves a PathFollower by stepping the runtime and checks the distance, point and facing that
 * result. A test creates the follower, gives it a path and a speed, then calls rt.Step with a time
 * in seconds.
 */
#include "engine/Runtime.h"
#include "engine/path/PathFollower.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct PathFollowerTest : ::testing::Test {
    Runtime rt;
    // Ten metres straight along z, so a distance along the path equals the z coordinate.
    std::shared_ptr<const Path> line = std::make_shared<Path>(std::vector<Vector3>{{0, 0, 0}, {0, 0, 10}});

    PathFollower& MakeFollower() {
        rt.Scenes().Register("Test", [](Scene&) {});
        rt.Scenes().LoadScene("Test");
        return rt.CreateObject("truck").AddComponent<PathFollower>();
    }
};
}  // namespace

TEST_F(PathFollowerTest, MovesBySpeedTimesScaledDeltaAndClampsAtBothEnds) {
    PathFollower& f = MakeFollower();
    // The second argument is the starting distance: 1 + 4 * 0.5 gives the 3 expected below.
    f.SetPath(line, 1);
    f.SetSpeed(4);
    rt.Step(0.5);
    EXPECT_NEAR(f.Distance(), 3.0f, 1e-5f);
    rt.GetTime().TimeScale = 0.5;  // game time drives it
    rt.Step(0.5);
    // Half a second at half time scale adds 4 * 0.25 = 1.
    EXPECT_NEAR(f.Distance(), 4.0f, 1e-5f);
    rt.GetTime().TimeScale = 1;
    // Ten steps of 2 m would overshoot by far, so the distance must clamp at 10.
    for (int i = 0; i < 10; ++i) rt.Step(0.5);
    EXPECT_FLOAT_EQ(f.Distance(), 10.0f);
    EXPECT_TRUE(f.AtEnd());
    EXPECT_NEAR(f.Point().z, 10.0f, 1e-4f);

    f.SetSpeed(-3);  // backwards
    rt.Step(1);
    EXPECT_NEAR(f.Distance(), 7.0f, 1e-4f);
    EXPECT_FALSE(f.AtEnd());
    for (int i = 0; i < 5; ++i) rt.Step(1);
    EXPECT_EQ(f.Distance(), 0.0f);
    EXPECT_TRUE(f.AtStart());
    EXPECT_NEAR(f.Tangent().z, 1.0f, 1e-5f) << "tangent follows the path, not the speed";
}

TEST_F(PathFollowerTest, DrivesTransformFacingTheWayItTravels) {
    PathFollower& f = MakeFollower();
    f.DrivesTransform = true;
    f.SetPath(line, 2);
    f.SetSpeed(1);
    rt.Step(1);
    Transform& t = f.GetTransform();
    EXPECT_NEAR(glm::length(t.Position() - Vector3(0, 0, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(t.Forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);
    f.SetSpeed(-1);
    rt.Step(1);
    EXPECT_NEAR(t.Position().z, 2.0f, 1e-4f);
    // Facing follows the sign of the speed, whereas the path's tangent would still point along +z.
    EXPECT_NEAR(glm::dot(t.Forward(), Vector3(0, 0, -1)), 1.0f, 1e-4f);
}

TEST_F(PathFollowerTest, GoesRoundAClosedPathAndIdlesWithoutOne) {
    PathFollower& f = MakeFollower();
    rt.Step(1);  // no path: nothing to do, nothing breaks
    EXPECT_EQ(f.Distance(), 0.0f);
    auto loop = std::make_shared<Path>(std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}}, true);
    f.SetPath(loop);
    f.SetSpeed(-2);
    rt.Step(1);
    // Starting from 0 and going back 2 wraps past the seam. The curve's own length is used because
    // it need not equal the square's perimeter of 20.
    EXPECT_NEAR(f.Distance(), loop->Length() - 2, 1e-3f);
    EXPECT_FALSE(f.AtStart());
    EXPECT_FALSE(f.AtEnd());
}
