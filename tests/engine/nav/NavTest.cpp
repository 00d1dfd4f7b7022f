/*
 * Exercises navigation from building a mesh to moving a crowd over it. A test describes the ground
 * and its obstacles as plain data, has the world build a mesh, and then either queries that mesh
 * directly or places agents and advances the world by hand in steps of Dt. A destination is at
 * first only pending; the path and the movement come from the steps that follow, so most checks
 * stand after a run of steps. Later tests count crowd updates, to show that a resting crowd is
 * left alone and a big one is handled in turns.
 */
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace Engine;

namespace {

// A fixed step, so a length of time is a whole number of steps and does not depend on the
// machine's speed.
constexpr float Dt = 1.0f / 60.0f;

// A square centred on the origin; `half` is half its side, so the default ground is 40 x 40 m.
NavMeshInput Ground(float half = 20.0f) {
    NavMeshInput input;
    input.GroundMin = {-half, -half};
    input.GroundMax = {half, half};
    return input;
}

// Four thin walls closing a 6 x 6 m yard around `center`.
void AddYard(NavMeshInput& input, const Vector3& center) {
    // The second argument holds half sizes. A wall centred 3.5 m out and 0.5 m to each side has
    // its inner face at 3 m and its outer face at 4 m; the half length of 4 m makes the walls
    // overlap at the corners, so no gap is left.
    input.Obstacles.push_back(NavObstacle::Box(center + Vector3(0, 0, 3.5f), {4.0f, 0.5f}));
    input.Obstacles.push_back(NavObstacle::Box(center + Vector3(0, 0, -3.5f), {4.0f, 0.5f}));
    input.Obstacles.push_back(NavObstacle::Box(center + Vector3(3.5f, 0, 0), {0.5f, 4.0f}));
    input.Obstacles.push_back(NavObstacle::Box(center + Vector3(-3.5f, 0, 0), {0.5f, 4.0f}));
}

// Distance on the ground only: y is left out, so a height difference between mesh and goal does
// not count.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

struct NavTest : ::testing::Test {
    Runtime rt;
    NavWorld& world = rt.Navigation();  // stepped by hand: rt.Step is not called here

    NavTest() {
        rt.Scenes().Register("Test", [](Scene&) {});
        rt.Scenes().LoadScene("Test");
    }
    // ASSERT_TRUE needs a void function and returns from this one only; the calling test goes on
    // after a failed build.
    void BuildWorld(const NavMeshInput& input) { ASSERT_TRUE(world.Build(input)); }
    // The position is set before the component is added, because a new agent is put on the mesh
    // from where its object stands.
    NavAgent& MakeAgent(const Vector3& position, const char* name = "agent") {
        GameObject& go = rt.CreateObject(name);
        go.GetTransform().SetPosition(position);
        return go.AddComponent<NavAgent>();
    }
    void Run(float seconds) {
        // Rounded rather than cut off: 0.5 s must give 30 steps even if the float division lands
        // just below.
        for (int i = 0, n = int(std::lround(seconds / Dt)); i < n; ++i) world.Step(Dt);
    }
    // Steps until the path is known (a few frames at most here).
    void RunUntilPath(NavAgent& agent) {
        // At most 30 steps, half a second. The search advances inside Step, so waiting without
        // stepping would not end it.
        for (int i = 0; i < 30 && agent.PathPending(); ++i) world.Step(Dt);
        ASSERT_FALSE(agent.PathPending());
    }
};

}  // namespace

TEST_F(NavTest, MeshQueriesAroundABox) {
    NavMeshInput input = Ground();
    input.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {3, 3}));
    BuildWorld(input);
    NavMesh& mesh = *world.Mesh();
    const float r = mesh.Settings().AgentRadius;

    Vector3 nearest;
    ASSERT_TRUE(mesh.FindNearestPoint({0, 0, 0.5f}, nearest));  // inside the box
    // A point is outside the square once either coordinate passes its side, hence the larger of
    // the two. The mesh keeps the agent's radius r away from obstacles, so the hole reaches 3 + r;
    // 0.25 is tolerance.
    EXPECT_GE(std::max(std::fabs(nearest.x), std::fabs(nearest.z)), 3.0f + r - 0.25f);
    EXPECT_FALSE(mesh.FindNearestPoint({0, 0, 100}, nearest));

    NavRaycastHit hit;
    ASSERT_TRUE(mesh.Raycast({-10, 0, 0}, {10, 0, 0}, hit));
    // The ray from x = -10 ends at the west side of the hole, -3 - r, after 7 - r metres, and the
    // normal points back towards the start.
    EXPECT_NEAR(hit.Position.x, -3.0f - r, 0.3f);
    EXPECT_NEAR(hit.Distance, 7.0f - r, 0.3f);
    EXPECT_LT(hit.Normal.x, -0.9f);
    // At z = 8 the line passes clear of the box. Here false means that nothing was hit, not that
    // the query failed.
    EXPECT_FALSE(mesh.Raycast({-10, 0, 8}, {10, 0, 8}, hit));

    NavPath path;
    ASSERT_TRUE(mesh.CalculatePath({-10, 0, 0}, {10, 0, 0}, path));
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_GE(path.Corners.size(), 3u);  // it bends around the box
    // The straight line is 20 m. With a radius of 0.4 the way round by the corners at 3.4 is about
    // 7.4 + 6.8 + 7.4 = 21.6 m, which fits between the two limits.
    EXPECT_GT(path.Length(), 20.0f);
    EXPECT_LT(path.Length(), 26.0f);
    EXPECT_NEAR(Flat(path.Corners.back(), {10, 0, 0}), 0.0f, 0.05f);
    EXPECT_TRUE(mesh.IsReachable({-10, 0, 0}, {10, 0, 0}));
    // The same path object is used again, so the failed call has to replace the Complete left by
    // the earlier one.
    EXPECT_FALSE(mesh.CalculatePath({-10, 0, 0}, {0, 0, 100}, path));
    EXPECT_EQ(path.Status, NavPathStatus::Invalid);
}

TEST_F(NavTest, RotatedBoxesAndCirclesAreCutOut) {
    NavMeshInput input = Ground();
    input.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {6, 0.5f}, 45.0f));  // a diagonal wall
    input.Obstacles.push_back(NavObstacle::Circle({10, 0, 10}, 0.5f));
    BuildWorld(input);
    NavMesh& mesh = *world.Mesh();
    NavRaycastHit hit;
    // A diagonal turned +45 degrees about y runs from (-x, +z) to (+x, -z).
    EXPECT_TRUE(mesh.Raycast({-3, 0, -3}, {3, 0, 3}, hit));
    // Both ends lie on x + z = 4, a line parallel to the wall and about 2.8 m from its middle.
    // Were the box turned the other way, it would cross this line at (2, 2) and the ray would hit.
    EXPECT_FALSE(mesh.Raycast({0.5f, 0, 3.5f}, {3.5f, 0, 0.5f}, hit));  // alongside it
    EXPECT_TRUE(mesh.Raycast({8, 0, 10}, {12, 0, 10}, hit));
    // The ray comes from the west and stops short of the circle by the agent's radius: 10 - 0.5 -
    // 0.4 = 9.1.
    EXPECT_NEAR(hit.Position.x, 10.0f - 0.5f - mesh.Settings().AgentRadius, 0.3f);
}

TEST_F(NavTest, BadInputIsRejectedAndTheOldMeshKept) {
    BuildWorld(Ground());
    // Kept to compare addresses: after each refused build the world must still hold this very
    // mesh.
    NavMesh* before = world.Mesh();
    struct Case {
        const char* Name;
        NavMeshInput Input;
        const char* Expect;
    };
    NavMeshInput flat = Ground();
    flat.GroundMax.x = flat.GroundMin.x;
    NavMeshInput nan = Ground();
    nan.Obstacles.push_back(NavObstacle::Circle({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 1));
    NavMeshInput negative = Ground();
    negative.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {-1, 1}));
    // Each number is valid by itself, but a box of half size 10 swallows a ground of half size 5,
    // so nothing is left to walk on.
    NavMeshInput covered = Ground(5);
    covered.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {10, 10}));
    const Case cases[] = {{"flat ground", flat, "ground rectangle"},
                          {"nan obstacle", nan, "obstacle 0"},
                          {"negative box", negative, "obstacle 0"},
                          {"covered", covered, "nothing is walkable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Opened anew for each case, so the single expected entry belongs to this build alone.
        ScopedLogCapture log;
        EXPECT_FALSE(world.Build(c.Input));
        ASSERT_EQ(log.Sink.Entries().size(), 1u);
        EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, c.Expect)) << log.Sink.Entries()[0].Message;
        EXPECT_EQ(world.Mesh(), before);
    }
}

TEST_F(NavTest, WalksAroundABoxAndStopsWithinStoppingDistance) {
    NavMeshInput input = Ground();
    input.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {3, 3}));
    BuildWorld(input);
    NavAgent& agent = MakeAgent({-8, 0, 0});
    agent.SetStoppingDistance(0.5f);
    const Vector3 goal(8, 0, 0);

    ASSERT_TRUE(agent.SetDestination(goal));
    // SetDestination only asks for a path. Until a step has found it the remaining distance is
    // infinite, so a comparison with the stopping distance cannot take a waiting agent for one
    // that has arrived.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_NEAR(Flat(agent.Destination(), goal), 0.0f, 0.01f);

    RunUntilPath(agent);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.IsPathPartial());
    float last = agent.RemainingDistance();
    EXPECT_GT(last, 16.0f);  // longer than the straight line through the box
    bool faced = false;
    // Each pass is 30 steps, half a second, so the twelve passes give the walk 6 s at most.
    for (int second = 0; second < 12; ++second) {
        for (int i = 0; i < 30; ++i) {
            world.Step(Dt);
            const Vector3 p = agent.GetTransform().Position();
            // Tested after every step against the box itself, without the radius, so a slightly
            // cut corner passes but entering the box does not.
            ASSERT_FALSE(std::fabs(p.x) < 3.0f && std::fabs(p.z) < 3.0f) << "inside the box at " << p.x << ", " << p.z;
        }
        const Vector3 v = agent.Velocity();
        // A direction taken from a velocity near zero means little, so facing is judged above 1
        // m/s only. A dot product over 0.9 is within about 26 degrees, and one such moment is
        // enough.
        if (glm::length(v) > 1.0f) {
            faced = faced || glm::dot(agent.GetTransform().Forward(), glm::normalize(v)) > 0.9f;
        }
        // Comes before the check for progress, since an agent that has arrived need not get any
        // closer.
        if (agent.RemainingDistance() <= agent.StoppingDistance()) break;
        EXPECT_LT(agent.RemainingDistance(), last);
        last = agent.RemainingDistance();
    }
    EXPECT_TRUE(faced) << "the transform turns towards where it walks";
    // Arriving does not drop the path; arrival is read from the remaining distance.
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_LE(agent.RemainingDistance(), 0.5f);
    Run(1.0f);
    EXPECT_LE(Flat(agent.GetTransform().Position(), goal), 0.5f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
}

TEST_F(NavTest, ResetPathAndIsStoppedHaltTheAgent) {
    BuildWorld(Ground());
    NavAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Run(1.0f);
    ASSERT_GT(glm::length(agent.Velocity()), 1.0f);

    // Stopping keeps the path, so clearing the flag below sets the agent walking again without a
    // new SetDestination.
    agent.SetIsStopped(true);
    Run(1.0f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    const Vector3 held = agent.GetTransform().Position();
    agent.SetIsStopped(false);
    Run(0.5f);
    EXPECT_GT(Flat(agent.GetTransform().Position(), held), 0.3f);

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    // Zero once the path is dropped, unlike the infinity of a pending search.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    // One second to come to rest; the position is then compared across a further second.
    Run(1.0f);
    const Vector3 stopped = agent.GetTransform().Position();
    Run(1.0f);
    EXPECT_LT(Flat(agent.GetTransform().Position(), stopped), 1e-3f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    // About 1.5 s of walking from x = -10 ends far short of the goal at 10, so it was the reset
    // that halted the agent, not its arrival.
    EXPECT_LT(stopped.x, 5.0f);
}

TEST_F(NavTest, UnreachableTargetInsideAClosedYardGivesAPartialPath) {
    NavMeshInput input = Ground();
    const Vector3 yard(8, 0, 0);
    AddYard(input, yard);
    BuildWorld(input);
    NavMesh& mesh = *world.Mesh();
    // The yard's middle is walkable ground, but the closed walls cut it off from the start.
    EXPECT_FALSE(mesh.IsReachable({-10, 0, 0}, yard));
    NavPath path;
    // The call succeeds for a partial path too, so a caller has to read the status to know whether
    // the goal is reached.
    ASSERT_TRUE(mesh.CalculatePath({-10, 0, 0}, yard, path));
    EXPECT_EQ(path.Status, NavPathStatus::Partial);

    NavAgent& agent = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination(yard));
    RunUntilPath(agent);
    Run(10.0f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_TRUE(agent.IsPathPartial());
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
    const Vector3 p = agent.GetTransform().Position();
    // Stopped just outside a wall, as near the yard's middle as it can get.
    const float outside = std::max(std::fabs(p.x - yard.x), std::fabs(p.z - yard.z));
    // The walls' outer faces are 4 m from the yard's middle, so one offset above 4 puts the agent
    // outside.
    EXPECT_GT(outside, 4.0f);
    // With a radius of 0.4 the limit is 4.9 m. That fits a stop at the middle of a wall, 4.4 m
    // away, but not one at a corner, about 6.2 m away.
    EXPECT_LT(Flat(p, yard), 4.0f + mesh.Settings().AgentRadius + 0.5f);
}

TEST_F(NavTest, OffMeshAgentsAreWarpedToTheNearestPoint) {
    NavMeshInput input = Ground();
    input.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {2, 2}));
    BuildWorld(input);
    NavAgent* agent = nullptr;
    {
        ScopedLogCapture log;
        // The warp and its warning happen while the component is being added, so the capture has
        // to be open before this call.
        agent = &MakeAgent({25, 0, 0});  // beyond the ground's east edge
        EXPECT_TRUE(log.Sink.Contains(LogLevel::Warning, "off the navigation mesh"));
    }
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->GetTransform().Position().x, 20.0f - 0.4f, 0.3f);

    {
        ScopedLogCapture log;
        // Warp returns true although the agent lands elsewhere. From x = 0.5 the east side is
        // nearest, and the hole ends there at 2 + 0.4 = 2.4.
        EXPECT_TRUE(agent->Warp({0.5f, 0, 0}));  // inside the box
        EXPECT_EQ(log.Sink.Entries().size(), 1u);
        EXPECT_NEAR(agent->GetTransform().Position().x, 2.4f, 0.3f);
    }
    {
        ScopedLogCapture log;
        // A point on the mesh is taken as it is, with no log entry.
        EXPECT_TRUE(agent->Warp({-5, 0, 5}));
        EXPECT_TRUE(log.Sink.Entries().empty());
        EXPECT_NEAR(Flat(agent->GetTransform().Position(), {-5, 0, 5}), 0.0f, 0.01f);
    }
    {
        // Moving the transform from outside warps the agent on the next step.
        ScopedLogCapture log;
        agent->GetTransform().SetPosition({0, 0, -1});
        world.Step(Dt);
        EXPECT_TRUE(log.Sink.Contains("off the navigation mesh"));
        // From z = -1 the nearest edge is on the negative side, at -(2 + 0.4).
        EXPECT_NEAR(agent->GetTransform().Position().z, -2.4f, 0.3f);
    }
    {
        ScopedLogCapture log;
        // Refused at once, with one log entry and no search left pending.
        EXPECT_FALSE(agent->SetDestination({0, 0, 500}));
        ASSERT_EQ(log.Sink.Entries().size(), 1u);
        EXPECT_TRUE(log.Sink.Contains("no navigation mesh near destination"));
        EXPECT_FALSE(agent->HasPath());
        EXPECT_FALSE(agent->PathPending());
    }
    {
        ScopedLogCapture log;
        // A failed warp takes the agent off the mesh instead of leaving it where it was. From then
        // on even a good destination is refused, and Step has to cope with such an agent.
        EXPECT_FALSE(agent->Warp({500, 0, 500}));  // nothing anywhere near
        EXPECT_TRUE(log.Sink.Contains("no navigation mesh near"));
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
        world.Step(Dt);
    }
}

TEST_F(NavTest, TwoAgentsCrossingDoNotOverlapMuch) {
    BuildWorld(Ground());
    NavAgent& a = MakeAgent({-6, 0, 0}, "a");
    // The 0.1 m in z keeps the two from meeting exactly head-on.
    NavAgent& b = MakeAgent({6, 0, 0.1f}, "b");
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
    float closest = 100.0f;
    for (int i = 0; i < 10 * 60; ++i) {
        world.Step(Dt);
        // Taken at every step, because the two are close only for a moment in the middle of the 10
        // s.
        closest = std::min(closest, Flat(a.GetTransform().Position(), b.GetTransform().Position()));
    }
    // Allows an overlap of up to 0.2 m while they squeeze past each other.
    EXPECT_GT(closest, 0.6f);  // radii sum to 0.8
    EXPECT_LT(Flat(a.GetTransform().Position(), {6, 0, 0}), 1.0f);
    EXPECT_LT(Flat(b.GetTransform().Position(), {-6, 0, 0}), 1.0f);
}

TEST_F(NavTest, EnableDisableRebuildAndNoWorld) {
    BuildWorld(Ground());
    NavAgent& agent = MakeAgent({1, 0, 1});
    EXPECT_EQ(world.AgentCount(), 1u);
    // An inactive object's agent leaves the world's count and the mesh; activating it again puts
    // it back with no other call.
    agent.GetGameObject().SetActive(false);
    EXPECT_EQ(world.AgentCount(), 0u);
    EXPECT_FALSE(agent.IsOnNavMesh());
    agent.GetGameObject().SetActive(true);
    ASSERT_TRUE(agent.IsOnNavMesh());

    // A new mesh places the agent again and drops its path.
    ASSERT_TRUE(agent.SetDestination({10, 0, 10}));
    NavMeshInput input = Ground();
    // The new circle sits right where the agent stands, so the rebuild has to move it.
    input.Obstacles.push_back(NavObstacle::Circle({1, 0, 1}, 1.0f));
    {
        ScopedLogCapture log;
        // The warning is expected from the build itself, before any step.
        BuildWorld(input);
        EXPECT_TRUE(log.Sink.Contains("off the navigation mesh"));
    }
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // The hole reaches 1 + 0.4 = 1.4 m from the circle's centre; 1.2 leaves room for the mesh's
    // rounding.
    EXPECT_GT(Flat(agent.GetTransform().Position(), {1, 0, 1}), 1.2f);

    world.Clear();
    EXPECT_FALSE(agent.IsOnNavMesh());
    // The agent outlives the mesh, so a step without one has to get through.
    world.Step(Dt);
}

TEST_F(NavTest, SteadyFramesAllocateNothing) {
    NavMeshInput input = Ground();
    // A grid of 5 x 4 circles, 4 m apart. The division is on integers: i = 7 gives column 2 and
    // row 1, so x = 0 and z = -2.
    for (int i = 0; i < 20; ++i)
        input.Obstacles.push_back(NavObstacle::Circle({float(i % 5) * 4 - 8, 0, float(i / 5) * 4 - 6}, 0.5f));
    BuildWorld(input);
    NavAgent* agents[6];
    for (int i = 0; i < 6; ++i) {
        // Goals run in the opposite z order to the starts: agent 0 goes from z = -5 to z = 5 and
        // agent 5 the other way, so their ways cross among the circles.
        agents[i] = &MakeAgent({-15, 0, float(i) * 2 - 5});
        ASSERT_TRUE(agents[i]->SetDestination({15, 0, float(5 - i) * 2 - 5}));
    }
    // Path searches and the first growth of buffers belong in this half second, before the guard
    // exists and starts to count.
    Run(0.5f);
    Testing::AllocationGuard guard;
    Run(2.0f);
    for (NavAgent* a : agents) a->SetDestination(a->Destination());  // same place: no new search
    Run(0.5f);
    EXPECT_EQ(guard.Count(), 0u);
}

TEST_F(NavTest, LongWalkThroughAForestReachesItsDestination) {
    // Longer than the crowd keeps in one corridor: the path is extended on the way.
    NavMeshInput input;
    input.GroundMin = {-100, -70};
    input.GroundMax = {100, 70};
    for (int i = 0; i < 1000; ++i) {
        // Plain arithmetic scatters the trees, so the forest is the same in every run. For i = 2,
        // x = -95 + 74 + 1 = -20 and z = -65 + 106 + 0.6 = 41.6.
        const float x = -95.0f + float((i * 37) % 190) + 0.5f * float(i % 3);
        const float z = -65.0f + float((i * 53) % 130) + 0.3f * float(i % 5);
        // A tree is left out only if both coordinates lie in the outer bands. The first one, at
        // (-95, -65), is dropped this way, close to the start at (-96, -66).
        if (std::fabs(x) < 94.0f || std::fabs(z) < 64.0f)  // keep the corners free for start and goal
            input.Obstacles.push_back(NavObstacle::Circle({x, 0, z}, 0.5f));
    }
    BuildWorld(input);
    NavAgent& agent = MakeAgent({-96, 0, -66});
    agent.SetStoppingDistance(0.3f);
    const Vector3 goal(96, 0, 66);
    ASSERT_TRUE(agent.SetDestination(goal));
    // The straight line is about 233 m, or 67 s at that speed; the rest is for going round trees.
    Run(90.0f);  // about 240 m at 3.5 m/s
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LE(agent.RemainingDistance(), 0.3f);
    EXPECT_LT(Flat(agent.GetTransform().Position(), goal), 1.0f);
    EXPECT_FALSE(agent.IsPathPartial());
}

TEST_F(NavTest, NearestReachablePointOfAYardAndOfAPointOffTheGround) {
    NavMeshInput input = Ground();
    const Vector3 yard(8, 0, 0);
    AddYard(input, yard);
    BuildWorld(input);
    NavMesh& mesh = *world.Mesh();
    const Vector3 from(-10, 0, 0);
    Vector3 p;
    // The answer is checked from both sides: reachable from the start and so outside the walls,
    // yet within 5 m, which rules out a spot by a corner.
    ASSERT_TRUE(mesh.NearestReachablePoint(from, yard, p));
    EXPECT_TRUE(mesh.IsReachable(from, p));
    EXPECT_GT(std::max(std::fabs(p.x - yard.x), std::fabs(p.z - yard.z)), 4.0f) << "outside the walls";
    EXPECT_LT(Flat(p, yard), 5.0f);

    // Ten metres past the ground's edge, beyond the usual query extents: the edge below it.
    ASSERT_TRUE(mesh.NearestReachablePoint(from, {30, 0, -5}, p));
    // The point is moved straight back onto the edge, 20 - 0.4 = 19.6, and keeps its z.
    EXPECT_NEAR(p.x, 20.0f - mesh.Settings().AgentRadius, 0.3f);
    EXPECT_NEAR(p.z, -5.0f, 0.3f);
    // A reachable point answers itself (on the mesh).
    ASSERT_TRUE(mesh.NearestReachablePoint(from, {5, 0, 10}, p));
    EXPECT_LT(Flat(p, {5, 0, 10}), 0.05f);
    EXPECT_FALSE(mesh.NearestReachablePoint({500, 0, 500}, yard, p)) << "the start is nowhere near the mesh";
}

TEST_F(NavTest, AForestOfTenThousandTreesIsBuiltInTilesAndWalkedAcross) {
    NavMeshInput input;
    input.GroundMin = {-210, -210};
    input.GroundMax = {210, 210};
    // Rows of 100 trees, 4 m apart, from -198 to 198 both ways, which leaves a rim 12 m wide
    // without trees. For i = 250 the column is 50 and the row 2, so x = 2 and z = -190.
    for (int i = 0; i < 10000; ++i)
        input.Obstacles.push_back(NavObstacle::Circle({-198.0f + float(i % 100) * 4.0f, 0, -198.0f + float(i / 100) * 4.0f}, 0.5f));
    BuildWorld(input);
    NavMesh& mesh = *world.Mesh();
    EXPECT_GT(mesh.PolygonCount(), 10000);
    // a and b stand on the free rim. `between` is the middle of the four trees at -198 and -194,
    // about 2.8 m from each.
    const Vector3 a(-205, 0, -205), b(-120, 0, -205), between(-196, 0, -196);
    EXPECT_TRUE(mesh.IsReachable(a, b)) << "along the edge, through several tiles";
    EXPECT_TRUE(mesh.IsReachable(a, between)) << "across tile borders, between the trees";
    Vector3 onMesh;
    // This is the centre of the first tree. Finding no point passes, and so does finding one at
    // least 0.5 m away.
    EXPECT_FALSE(mesh.FindNearestPoint({-198, 0, -198}, onMesh) && Flat(onMesh, {-198, 0, -198}) < 0.5f)
        << "a tree stays cut out";

    // Start and goal both lie midway between trees, which stand at -102 and -98, and at -62 and
    // -58. The 57 m between them take about 16 s at 3.5 m/s, so 30 s leaves room for detours.
    NavAgent& agent = MakeAgent({-100, 0, -100});
    agent.SetStoppingDistance(0.3f);
    const Vector3 goal(-60, 0, -60);
    ASSERT_TRUE(agent.SetDestination(goal));
    Run(30.0f);
    EXPECT_LT(Flat(agent.GetTransform().Position(), goal), 1.0f);
}

namespace {

// Steps until the crowd is at rest; false if it is not within `seconds`.
bool RunUntilSettled(NavWorld& world, float seconds = 10.0f) {
    // A crowd already at rest takes no step at all. The state is read again after the loop, so
    // settling on the last step still counts.
    for (int i = 0, n = int(std::lround(seconds / Dt)); i < n && !world.IsSettled(); ++i) world.Step(Dt);
    return world.IsSettled();
}

}  // namespace

TEST_F(NavTest, ASettledCrowdIsNotUpdatedUntilSomethingChanges) {
    BuildWorld(Ground());
    // Two idle agents dropped on top of each other: they are pushed apart before anything rests.
    NavAgent& a = MakeAgent({0, 0, 0}, "a");
    // Placed 0.3 m apart with radii that sum to 0.8, so they overlap by 0.5 m.
    NavAgent& b = MakeAgent({0.3f, 0, 0}, "b");
    world.Step(Dt);
    EXPECT_FALSE(world.IsSettled()) << "the first update pushed them apart";
    ASSERT_TRUE(RunUntilSettled(world));
    EXPECT_GT(Flat(a.GetTransform().Position(), b.GetTransform().Position()), 0.79f);  // radii sum to 0.8

    // Read once the crowd is at rest: the 120 steps that follow must not raise it.
    const uint64_t updates = world.CrowdUpdates();
    const Vector3 atA = a.GetTransform().Position(), atB = b.GetTransform().Position();
    Run(2.0f);
    EXPECT_EQ(world.CrowdUpdates(), updates) << "nothing to do, nothing done";
    // Compared exactly, since a crowd that is not updated must not write positions at all.
    EXPECT_EQ(a.GetTransform().Position(), atA);
    EXPECT_EQ(b.GetTransform().Position(), atB);
}

TEST_F(NavTest, ASettledCrowdWakesForEveryChangeFromOutside) {
    BuildWorld(Ground());
    NavAgent& a = MakeAgent({-4, 0, 0}, "a");
    NavAgent& b = MakeAgent({4, 0, 0}, "b");
    // Set by the newcomer case and used by the one after it; the lambdas capture it by reference,
    // so they see the later value.
    NavAgent* c = nullptr;
    ASSERT_TRUE(RunUntilSettled(world));

    // One disturbance of a resting crowd. The cases share their agents and each starts from where
    // the last one ended, so their order matters: the nudge expects `a` at (-2, 0, 2), where the
    // case before has put it.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;  // once the crowd is at rest again
    };
    const Case cases[] = {
        {"a walk", [&] { ASSERT_TRUE(a.SetDestination({-4, 0, 5})); },
         [&] {
             EXPECT_TRUE(a.HasPath());
             EXPECT_LT(Flat(a.GetTransform().Position(), {-4, 0, 5}), 0.1f);
         }},
        {"a transform moved from outside", [&] { a.GetTransform().SetPosition({-2, 0, 2}); },
         [&] { EXPECT_LT(Flat(a.GetTransform().Position(), {-2, 0, 2}), 0.01f); }},
        {"a nudge too small to warp is put back",
         [&] { a.GetTransform().SetPosition(a.GetTransform().Position() + Vector3(0.0005f, 0, 0)); },
         [&] { EXPECT_LT(Flat(a.GetTransform().Position(), {-2, 0, 2}), 1e-4f); }},
        {"a warp onto the other agent", [&] { ASSERT_TRUE(a.Warp(b.GetTransform().Position() + Vector3(0.1f, 0, 0))); },
         [&] { EXPECT_GT(Flat(a.GetTransform().Position(), b.GetTransform().Position()), 0.79f); }},
        {"a velocity, and then none",
         [&] {
             // The velocity holds until it is changed, so b goes on moving and the crowd is not at
             // rest after a further half second either. Only the zero velocity at the end lets it
             // settle.
             b.SetVelocity({0, 0, -2});
             Run(0.5f);
             EXPECT_FALSE(world.IsSettled()) << "a moving agent keeps the crowd awake";
             EXPECT_LT(b.GetTransform().Position().z, -0.5f);
             ASSERT_FALSE(RunUntilSettled(world, 0.5f));
             b.SetVelocity(Vector3(0));
         },
         [&] { EXPECT_EQ(glm::length(b.Velocity()), 0.0f); }},
        {"a newcomer overlapping b", [&] { c = &MakeAgent(b.GetTransform().Position() + Vector3(0, 0, 0.2f), "c"); },
         [&] { EXPECT_GT(Flat(c->GetTransform().Position(), b.GetTransform().Position()), 0.79f); }},
        {"b growing into c", [&] { b.SetRadius(1.0f); },
         [&] { EXPECT_GT(Flat(c->GetTransform().Position(), b.GetTransform().Position()), 1.39f); }},
        {"a leaving", [&] { a.GetGameObject().SetActive(false); }, [&] { EXPECT_EQ(world.AgentCount(), 2u); }},
        {"a path dropped", [&] {
             // Asked for and dropped with no step in between: the search must not go on and walk b
             // to (15, 0, 15).
             ASSERT_TRUE(b.SetDestination({15, 0, 15}));
             b.ResetPath();
         },
         [&] { EXPECT_GT(Flat(b.GetTransform().Position(), {15, 0, 15}), 10.0f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // From a crowd at rest, the update counted below can only come from this case's change.
        ASSERT_TRUE(world.IsSettled());
        k.change();
        // Read after the change, because a change may step the world itself, as the velocity case
        // does. The very next step must then add exactly one update.
        const uint64_t before = world.CrowdUpdates();
        world.Step(Dt);
        EXPECT_EQ(world.CrowdUpdates(), before + 1);
        ASSERT_TRUE(RunUntilSettled(world, 20.0f));
        k.check();
    }
}

namespace {

// A forest of 1,000 trees on a 200 x 140 m ground (the corners kept free).
NavMeshInput Forest() {
    NavMeshInput input;
    input.GroundMin = {-100, -70};
    input.GroundMax = {100, 70};
    for (int i = 0; i < 1000; ++i) {
        // No random numbers, so two calls give the same forest; the test that compares two worlds
        // depends on it.
        const float x = -95.0f + float((i * 37) % 190) + 0.5f * float(i % 3);
        const float z = -65.0f + float((i * 53) % 130) + 0.3f * float(i % 5);
        // Trees in the corners are dropped and not replaced, so slightly fewer than 1,000 are
        // left.
        if (std::fabs(x) < 94.0f || std::fabs(z) < 64.0f) input.Obstacles.push_back(NavObstacle::Circle({x, 0, z}, 0.5f));
    }
    return input;
}

}  // namespace

TEST_F(NavTest, AHundredAgentsAskingAtOnceAllGetTheirPathsWithinAFewSteps) {
    // Crossing the whole forest: a search of many iterations each, all asked in one frame.
    BuildWorld(Forest());
    std::vector<NavAgent*> agents;
    // A block of 10 x 10 agents, 1.2 m apart so that radii summing to 0.8 do not overlap. The
    // goals form a block in the opposite corner, 1 m apart.
    for (int i = 0; i < 100; ++i) {
        agents.push_back(&MakeAgent({-96.0f + float(i % 10) * 1.2f, 0, -66.0f + float(i / 10) * 1.2f}));
        ASSERT_TRUE(agents.back()->SetDestination({96.0f - float(i % 10), 0, 66.0f - float(i / 10)}));
    }
    int steps = 0;
    auto pending = [&] { return std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->PathPending(); }); };
    // The cap of 600 steps, 10 s, makes a search that never ends fail the test instead of hanging
    // it. The limit checked below is 120 steps; for 100 agents at some 600 iterations each that is
    // about 500 iterations a step.
    while (pending() > 0 && steps < 600) {
        world.Step(Dt);
        ++steps;
    }
    EXPECT_EQ(pending(), 0);
    // Some 600 search iterations each: a fixed hundred a step for the whole crowd would take
    // ten seconds; the budget grows with the crowd.
    EXPECT_LE(steps, 120);
    for (NavAgent* a : agents) {
        EXPECT_TRUE(a->HasPath());
        // One search per agent: nobody had to ask again while waiting.
        EXPECT_EQ(a->PathsFound(), 1u);
        // The wait is in seconds, so it cannot be longer than the steps taken; the small term
        // covers float rounding.
        EXPECT_LE(a->LastPathWait(), float(steps) * Dt + 1e-4f);
    }
}

TEST_F(NavTest, AStandingAgentLeavesTheUpdateButWalkersStillKeepClearOfIt) {
    BuildWorld(Ground());
    NavAgent& stander = MakeAgent({0, 0, 0}, "stander");
    NavAgent& walker = MakeAgent({-6, 0, 0.1f}, "walker");
    // With nowhere to go both agents come to rest, and a resting agent is parked.
    ASSERT_TRUE(RunUntilSettled(world));
    EXPECT_TRUE(stander.IsParked());
    EXPECT_TRUE(walker.IsParked());

    // Straight through where the other stands.
    ASSERT_TRUE(walker.SetDestination({6, 0, 0}));
    float closest = 100.0f;
    // 6 s for a walk of 12 m, which takes about 3.5 s unhindered.
    for (int i = 0; i < 360; ++i) {
        world.Step(Dt);
        closest = std::min(closest, Flat(walker.GetTransform().Position(), stander.GetTransform().Position()));
    }
    EXPECT_GT(closest, 0.6f) << "the walker went round the stander or pushed it aside";
    EXPECT_LT(Flat(walker.GetTransform().Position(), {6, 0, 0}), 0.5f);
    EXPECT_FALSE(walker.PathPending());
    ASSERT_TRUE(RunUntilSettled(world));
    // Being pushed may wake the stander, so parking is checked again after the crowd has settled.
    EXPECT_TRUE(stander.IsParked()) << "back out of the update once nothing moves it";
    EXPECT_TRUE(walker.IsParked());
}

TEST_F(NavTest, AWalkerGetsPastAParkedAgentStandingOnItsCorner) {
    // The walker rounds the box's corner where another stands. Heading straight at it, the
    // walker overlaps it by well under a centimetre, and must still push it aside.
    NavMeshInput input = Ground();
    input.Obstacles.push_back(NavObstacle::Box({0, 0, 0}, {1.0f, 1.0f}));
    // Four spots around the mesh's corner at (1.4, -1.4), which is the box's half size of 1 plus
    // the radius of 0.4.
    const Vector3 spots[] = {{1.5f, 0, -1.5f}, {1.9f, 0, -1.1f}, {1.3f, 0, -1.9f}, {1.7f, 0, -1.8f}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE(testing::Message() << "stander at " << spot.x << ", " << spot.z);
        BuildWorld(input);
        NavAgent& stander = MakeAgent(spot, "stander");
        NavAgent& walker = MakeAgent({-3, 0, -2}, "walker");
        walker.SetStoppingDistance(0.3f);
        ASSERT_TRUE(RunUntilSettled(world));
        // The case proves something only if the stander is out of the update when the walk begins.
        ASSERT_TRUE(stander.IsParked());

        ASSERT_TRUE(walker.SetDestination({2, 0, 3}));
        float walked = 0.0f;
        // Runs on while the path is still being searched. A walker that gets stuck leaves the loop
        // at 10 s and then fails the limit of 8 s below.
        while (walked < 10.0f && (walker.PathPending() || walker.RemainingDistance() > 0.3f)) {
            world.Step(Dt);
            walked += Dt;
        }
        EXPECT_LT(walked, 8.0f) << "the walker stood pressing into the parked agent";
        ASSERT_TRUE(RunUntilSettled(world));
        EXPECT_TRUE(stander.IsParked());
        stander.GetGameObject().SetActive(false);  // out of the next case's way
        walker.GetGameObject().SetActive(false);
    }
}

TEST_F(NavTest, ABigCrowdIsUpdatedInTurnsAndEveryoneStillArrivesTheSameWayEachRun) {
    // Each agent walks there and back. An arrival counts only where the agent stands at its
    // destination: a new path must not be taken for arrived on the old walk's corners. Two
    // worlds given the same crowd end with the same positions: the turns follow the steps.
    auto play = [](NavWorld& w, Runtime& r, std::vector<Vector3>& ends, int& maxGroups) {
        // The world needs room for all 200 agents of this crowd.
        NavMeshSettings settings;
        settings.MaxAgents = 200;
        ASSERT_TRUE(w.Build(Forest(), settings));
        std::vector<NavAgent*> agents;
        std::vector<Vector3> homes, goals;
        // Arrivals per agent: 0 on the way out, 1 on the way home, 2 when done.
        std::vector<int> legs(200, 0);
        for (int i = 0; i < 200; ++i) {
            GameObject& go = r.CreateObject("agent");
            // Homes and goals are blocks of 20 x 10, with the goals mirrored on both axes, so the
            // ways cross: agent 0 goes from (-60, -40) to (-20, 10), agent 199 from (-31.5, -26.5)
            // to (-48.5, -3.5).
            homes.push_back({-60.0f + float(i % 20) * 1.5f, 0, -40.0f + float(i / 20) * 1.5f});
            goals.push_back({-20.0f - float(i % 20) * 1.5f, 0, 10.0f - float(i / 20) * 1.5f});
            go.GetTransform().SetPosition(homes.back());
            agents.push_back(&go.AddComponent<NavAgent>());
            agents.back()->SetStoppingDistance(0.3f);
            ASSERT_TRUE(agents.back()->SetDestination(goals.back()));
        }
        maxGroups = 1;
        int early = 0;
        // Always the full 3,600 steps, even if everyone is home early, so both worlds are compared
        // after the same number of steps.
        for (int step = 0; step < 60 * 60; ++step) {
            w.Step(Dt);
            // Keeps the largest number of groups seen in any step.
            maxGroups = std::max(maxGroups, w.UpdateGroups());
            for (size_t i = 0; i < agents.size(); ++i) {
                NavAgent* a = agents[i];
                // Passes over agents that are done, waiting for a path, without one or still
                // walking. An agent just sent home is pending, so its old path cannot count as a
                // second arrival.
                if (legs[i] > 1 || a->PathPending() || !a->HasPath() || a->RemainingDistance() > 0.3f) continue;
                // Sets what the agent reports against where it stands: 0.3 m or less to go while
                // over 1 m from the destination is a false arrival.
                if (Flat(a->GetTransform().Position(), a->Destination()) > 1.0f) ++early;
                if (++legs[i] == 1) {
                    ASSERT_TRUE(a->SetDestination(homes[i]));
                }
            }
        }
        EXPECT_EQ(early, 0) << "arrivals far from the destination";
        for (size_t i = 0; i < agents.size(); ++i) {
            EXPECT_EQ(legs[i], 2) << "agent " << i << " did not walk there and back";
            // Stored in agent order, so the same index means the same agent in both runs.
            ends.push_back(agents[i]->GetTransform().Position());
        }
    };
    std::vector<Vector3> first, second;
    int groups = 0;
    play(world, rt, first, groups);
    EXPECT_EQ(groups, NavWorld::GroupsFor(200)) << "the crowd was updated in turns";
    // Without this, a GroupsFor that answered 1 would satisfy the line above with no turns taken.
    EXPECT_GT(groups, 1);
    {
        // A separate runtime gives the second crowd a world of its own. The fixture prepares only
        // rt, so the scene has to be registered and loaded here as well.
        Runtime otherRt;
        otherRt.Scenes().Register("Test", [](Scene&) {});
        otherRt.Scenes().LoadScene("Test");
        int otherGroups = 0;
        play(otherRt.Navigation(), otherRt, second, otherGroups);
    }
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance: the same crowd and the same steps must give the same positions
    // to the last bit.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "agent " << i;
}
