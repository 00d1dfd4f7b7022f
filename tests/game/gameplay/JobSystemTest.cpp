/*
 * Tests the job board, the observable job lists and the component that clears both when a level
 * loads. Jobs are shared pointers and are compared by identity. The board keeps registration order
 * and a list per kind, and searches them by a mask of kinds for the nearest job. A JobsList tells
 * its subscribers about each add and remove, and Init on either one starts over.
 */
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/systems/jobs/JobSystemBootstrap.h"
#include "game/gameplay/systems/jobs/JobsList.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Gameplay::Systems::Jobs;
using Engine::Vector2;

namespace {

// Each call makes a new object, so two jobs with equal values are still different jobs to the
// board.
JobPtr MakeJob(JobType type, Vector2 pos) { return std::make_shared<Job>(type, pos, 0.0f); }

struct JobSystemTest : ::testing::Test {
    Engine::Runtime rt;
    JobSystem& board = rt.Assets().Create<JobSystem>(JobSystem::AssetName);
};

}  // namespace

TEST_F(JobSystemTest, RegisterTakeAndRemoveByIdentity) {
    auto chop = MakeJob(JobType::Chop, {1, 0});
    auto carry = MakeJob(JobType::Carry, {2, 0});
    board.RegisterJob(chop);
    board.RegisterJob(carry);
    EXPECT_EQ(board.AllJobs(), (JobList{chop, carry}));
    ASSERT_NE(board.JobsOfType(JobType::Chop), nullptr);

    // A worker takes the nearest job and removes it from the board.
    JobPtr taken = board.GetNearestJob({0, 0});
    EXPECT_EQ(taken, chop);
    // GetNearestJob only looks. Without this call the job stays on the board and the next search
    // can return it again.
    board.RemoveJob(taken);
    EXPECT_EQ(board.AllJobs(), (JobList{carry}));
    EXPECT_TRUE(board.JobsOfType(JobType::Chop)->empty());  // the kind's list stays

    // A second removal, or a look-alike never registered, changes nothing.
    board.RemoveJob(chop);
    board.RemoveJob(MakeJob(JobType::Carry, {2, 0}));
    EXPECT_EQ(board.AllJobs(), (JobList{carry}));
    EXPECT_EQ(*board.JobsOfType(JobType::Carry), (JobList{carry}));

    // No duplicate check: a job registered twice is removed one occurrence at a time.
    board.RegisterJob(carry);
    // The board holds carry twice at this point, and one removal leaves one.
    board.RemoveJob(carry);
    EXPECT_EQ(board.AllJobs(), (JobList{carry}));

    board.Init();
    EXPECT_TRUE(board.AllJobs().empty());
    // Init drops the lists of the kinds themselves, so the answer is null and not an empty list as
    // after a removal.
    EXPECT_EQ(board.JobsOfType(JobType::Carry), nullptr);
}

TEST_F(JobSystemTest, NearestSearchByMaskWithTiesToTheEarlierJob) {
    // Registration order matters for ties: a and b are equally far from the origin.
    auto a = MakeJob(JobType::Chop, {3, 4});
    // Both a and b are 5 away from the origin, since 3-4-5 holds with either sign, while c is 6
    // and d is 10 away.
    auto b = MakeJob(JobType::Chop, {-4, 3});
    auto c = MakeJob(JobType::Carry, {0, 6});
    auto d = MakeJob(JobType::Truncate, {10, 0});
    for (auto& j : {a, b, c, d}) board.RegisterJob(j);

    struct Case {
        const char* Name;
        Vector2 Pos;
        JobType Mask;
        JobPtr Expected;  // null: a job of kind Invalid
    };
    // The third case stands 0.1 from b, so distance beats the order of registration. For the
    // combined mask, d is 1 away and c about 10.8.
    const Case cases[] = {
        {"tie goes to the first registered", {0, 0}, JobType::All, a},
        {"tie within a kind", {0, 0}, JobType::Chop, a},
        {"nearer wins over order", {-4, 2.9f}, JobType::All, b},
        {"mask of one kind", {0, 0}, JobType::Carry, c},
        {"combined mask", {9, 0}, JobType::Carry | JobType::Truncate, d},
        {"height plays no part", {0, 6}, JobType::All, c},
        {"no kind matches", {0, 0}, JobType::Command, nullptr},
        {"mask Invalid matches none", {0, 0}, JobType::Invalid, nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.Name);
        JobPtr found = board.GetNearestJob(t.Pos, t.Mask);
        // A search that finds nothing returns a job of kind Invalid, so callers test the kind and
        // not the pointer.
        ASSERT_NE(found, nullptr);
        if (t.Expected)
            EXPECT_EQ(found, t.Expected);
        else
            EXPECT_EQ(found->Type, JobType::Invalid);
    }
    // Height is raised only now, and c must still be found from its own position.
    c->Height = 100;
    EXPECT_EQ(board.GetNearestJob({0, 6}), c);
}

TEST_F(JobSystemTest, EmptyAnswersAndSingleTypeSearch) {
    JobPtr none = board.GetNearestJob({0, 0});
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsValid());
    none->IsStarted = true;  // a careless caller must not spoil the next answer
    none->Type = JobType::Chop;
    // The search must not hand out the object that was changed above, or must have restored it
    // first: both changed fields have to be back at their defaults.
    JobPtr again = board.GetNearestJob({0, 0}, JobList{}, JobType::All);
    EXPECT_EQ(again->Type, JobType::Invalid);
    EXPECT_FALSE(again->IsStarted);

    // This search has three outcomes: null for a kind that was never registered, an Invalid job
    // for a kind whose list has become empty, and otherwise the nearest job.
    EXPECT_EQ(board.GetNearestJobSingleType({0, 0}, JobType::Chop), nullptr);  // never registered
    auto chop = MakeJob(JobType::Chop, {5, 5});
    auto carry = MakeJob(JobType::Carry, {1, 1});
    board.RegisterJob(chop);
    board.RegisterJob(carry);
    EXPECT_EQ(board.GetNearestJobSingleType({0, 0}, JobType::Chop), chop);
    board.RemoveJob(chop);
    JobPtr emptied = board.GetNearestJobSingleType({0, 0}, JobType::Chop);
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(emptied->Type, JobType::Invalid);
}

TEST_F(JobSystemTest, SearchAllocatesNothing) {
    // Odd numbers become Chop and even ones Carry, each at x = i. The Chop job nearest to 7.2 is
    // therefore the one at 7, and the Carry job nearest to the origin is at 0.
    for (int i = 0; i < 50; ++i) board.RegisterJob(MakeJob(i % 2 ? JobType::Chop : JobType::Carry, {float(i), 1}));
    Engine::Testing::AllocationGuard guard;
    JobPtr near = board.GetNearestJob({7.2f, 0}, JobType::Chop);
    JobPtr none = board.GetNearestJob({0, 0}, JobType::Command);
    JobPtr single = board.GetNearestJobSingleType({0, 0}, JobType::Carry);
    // The count is read before the checks on the results, so that only the three searches fall
    // under the guard. They include one that finds nothing, so the Invalid answer may not allocate
    // either.
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_EQ(near->Position.x, 7);
    EXPECT_FALSE(none->IsValid());
    EXPECT_EQ(single->Position.x, 0);
}

TEST(JobsList, StreamsFollowAddAndRemove) {
    Engine::Runtime rt;
    auto& list = rt.Assets().Create<JobsList>(JobsList::WaitingJobsAssetName);
    std::vector<JobPtr> added, removed;
    removed.reserve(8);  // the check on emission below counts only the list's own allocations
    auto subA = list.OnJobAdded().Subscribe([&](const JobPtr& j) { added.push_back(j); });
    auto subR = list.OnJobRemoved().Subscribe([&](const JobPtr& j) { removed.push_back(j); });

    auto j1 = MakeJob(JobType::Command, {0, 0});
    auto j2 = MakeJob(JobType::Command, {1, 0});
    list.AddJob(j1);
    list.AddJob(j2);
    EXPECT_EQ(list.Jobs(), (JobList{j1, j2}));
    EXPECT_EQ(added, (std::vector<JobPtr>{j1, j2}));

    {
        Engine::Testing::AllocationGuard guard;
        list.RemoveJob(j1);
        list.RemoveJob(j1);  // absent: still told
        EXPECT_EQ(guard.Count(), 0u);
    }
    EXPECT_EQ(list.Jobs(), (JobList{j2}));
    // Two entries for j1 show that removal is announced even when the job is not in the list. A
    // subscriber must not count on one removal per add.
    EXPECT_EQ(removed, (std::vector<JobPtr>{j1, j1}));

    // After Init earlier subscribers hear nothing; new ones do.
    list.Init();
    EXPECT_TRUE(list.Jobs().empty());
    int fresh = 0;
    auto subF = list.OnJobAdded().Subscribe([&](const JobPtr&) { ++fresh; });
    list.AddJob(j1);
    list.RemoveJob(j1);
    // Still two and two: the add and remove after Init reached only the new subscription.
    EXPECT_EQ(added.size(), 2u);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(fresh, 1);
}

TEST(JobSystemBootstrap, EveryLevelLoadStartsWithAnEmptyBoardAndLists) {
    Engine::Runtime rt;
    auto& board = rt.Assets().Create<JobSystem>(JobSystem::AssetName);
    auto& waiting = rt.Assets().Create<JobsList>(JobsList::WaitingJobsAssetName);
    auto& inProgress = rt.Assets().Create<JobsList>(JobsList::InProgressJobsAssetName);
    // Doubles as a mark on the jobs: the one offered by load number n sits at x = n.
    int loads = 0;
    // The level-logic scene resets first; then a tree of the new sub-level offers its job.
    rt.Scenes().Register("SharedLevelLogic", [&](Engine::Scene& scene) {
        // The component has to do its reset while it is being added. A later reset would also wipe
        // the job registered two statements below.
        scene.CreateObject("JobSystemBootstrap")
            .AddComponent<JobSystemBootstrap>(&board, std::vector<JobsList*>{&waiting, &inProgress});
        ++loads;
        board.RegisterJob(MakeJob(JobType::Chop, {float(loads), 0}));
    });

    rt.Scenes().LoadScene("SharedLevelLogic");
    ASSERT_EQ(board.AllJobs().size(), 1u);
    int heard = 0;
    auto sub = waiting.OnJobAdded().Subscribe([&](const JobPtr&) { ++heard; });
    waiting.AddJob(MakeJob(JobType::Command, {0, 0}));
    // Fills both lists and adds a second kind to the board, so that each of them has something to
    // lose in the reload.
    inProgress.AddJob(board.AllJobs()[0]);
    board.RegisterJob(MakeJob(JobType::Carry, {0, 0}));

    auto unload = rt.Scenes().UnloadSceneAsync("SharedLevelLogic");
    auto load = rt.Scenes().LoadSceneAsync("SharedLevelLogic");
    // One step has to complete the unload and the load that were requested just before.
    rt.Step(1.0 / 60);
    ASSERT_TRUE(load->IsDone());
    ASSERT_EQ(board.AllJobs().size(), 1u);
    EXPECT_EQ(board.AllJobs()[0]->Position.x, 2);  // only the new sub-level's job
    EXPECT_EQ(board.JobsOfType(JobType::Carry), nullptr);
    EXPECT_TRUE(waiting.Jobs().empty());
    EXPECT_TRUE(inProgress.Jobs().empty());
    waiting.AddJob(MakeJob(JobType::Command, {0, 0}));
    // The subscription dates from before the reload, so it heard the first add but not this last
    // one.
    EXPECT_EQ(heard, 1);
}
