/*
 * Runs the workers' actions inside small state graphs and checks the state reached, the job board,
 * the storages and the experience gained. SelectJob moves a job from the board to the worker,
 * PickUpLog reserves storage room and attaches the log, and DropOffLog hands it over. ChopTree and
 * TruncateTree advance on animation events, while WaitForJobStart posts a call that a colleague's
 * Command action answers. Tests that skip SelectJob set CurrentJob and remove the job from the
 * board themselves. One test near the end runs the game's own content from standing tree to stored
 * log.
 */
#include "engine/nav/NavWorld.h"
#include "WorkerFixture.h"

#include "engine/storage/FileStore.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/view/LevelView.h"
#include "support/TempDir.h"

namespace WorkerTest {
namespace {

// The quoted names tie the action to shared objects and graph variables; JobPosition is a variable
// the action writes and the tests read back. PickUpLog writes Destination in the same way.
const std::string SelectJobAction =
    R"({"type": "SelectJob", "jobSystem": "JobSystem", "dropPoints": "DropPointsList", "jobPosition": "JobPosition"})";
const std::string PickUpAction =
    R"({"type": "PickUpLog", "jobSystem": "JobSystem", "dropPoints": "DropPointsList", "destination": "Destination"})";
const std::string DropOffAction = R"({"type": "DropOffLog", "experienceData": "ExperienceData"})";
const std::string ChopAction = R"({"type": "ChopTree", "inProgressJobs": "InProgressJobs",
    "experienceData": "ExperienceData", "animationEventListener": "AnimationEventListener"})";
const std::string TruncateAction = R"({"type": "TruncateTree", "inProgressJobs": "InProgressJobs",
    "experienceData": "ExperienceData", "animationEventListener": "AnimationEventListener"})";
const std::string WaitAction = R"({"type": "WaitForJobStart", "jobSystem": "JobSystem", "waitingJobs": "WaitingJobs",
    "inProgressJobs": "InProgressJobs"})";
const std::string CommandAction = R"({"type": "Command"})";

bool OnBoard(const Gameplay::Systems::Jobs::JobSystem& board, const JobPtr& job) {
    // Compares shared pointers, so it finds this very job and not another with equal type and
    // position.
    for (const auto& j : board.AllJobs())
        if (j == job) return true;
    return false;
}

// ---- Choosing a job ----

struct OfferedJob {
    JobType Type;
    // A point on the ground plane: its y is the world's z, and the height is given to the job
    // separately.
    Engine::Vector2 Position;
};
struct SelectCase {
    const char* Name;
    JobType Assigned;
    std::vector<OfferedJob> Offered;
    bool StoragesFull;
    bool Wander;
    // The state the worker must end in: the type of the job it took, or Wander or NoJob when it
    // took none.
    const char* Event;
    int Taken;  // index into Offered, -1 for none
};

struct SelectJobTest : WorkerFixture, ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectJobTest, TakesTheNearestJobItMayDoOrSendsWhyNot) {
    const SelectCase& c = GetParam();
    OpenEmpty();
    LogPile& a = AddStorage({20, 0, 0}, {{18, 0, 0}}, 20);
    LogPile& b = AddStorage({-20, 0, 0}, {{-18, 0, 0}}, 5);
    if (c.StoragesFull) {
        // One storage is full by stored logs, 20 of 20, and the other by reservations, 5 of 5.
        // Both kinds must count as used room.
        a.LogsStored.SetValue(20);
        b.LogsAllocated += 5;
    } else {
        b.LogsAllocated += 4;  // room for exactly one more log is enough
        a.LogsStored.SetValue(20);
    }
    std::vector<JobPtr> offered;
    for (const auto& o : c.Offered) {
        // The 1.5 is the job's height and comes back as the y of JobPosition.
        offered.push_back(std::make_shared<Job>(o.Type, o.Position, 1.5f));
        jobs.RegisterJob(offered.back());
    }
    auto record = Record(c.Assigned);
    record.MoveSpeedNormalLevel = 2;
    LumberjackView& view = Spawn(Graph({State("Act", SelectJobAction)}), {0, 0, 0}, record,
                                 [&](LumberjackView::Setup& s) { s.WanderIfNoJobAvailable = c.Wander; });
    // Deliberately not registered on the board, so the size checks below count the offered jobs
    // alone.
    auto earlier = std::make_shared<Job>(JobType::Chop, Engine::Vector2(50, 50), 0.0f);
    view.CurrentJob = earlier;

    Go(view);
    EXPECT_EQ(StateOf(view), c.Event);
    EXPECT_FLOAT_EQ(view.Agent()->Speed(), 4.0f) << "walking speed at move level 2";
    if (c.Taken >= 0) {
        const JobPtr& taken = offered[size_t(c.Taken)];
        EXPECT_EQ(view.CurrentJob, taken);
        // Choosing a job also takes it off the board, so no second worker can pick it.
        EXPECT_FALSE(OnBoard(jobs, taken));
        EXPECT_EQ(jobs.AllJobs().size(), offered.size() - 1);
        ExpectNear(view.Fsm()->GetVariables().GetVector("JobPosition"),
                   {taken->Position.x, 1.5f, taken->Position.y});
    } else {
        EXPECT_EQ(view.CurrentJob, earlier) << "nothing found keeps the job it had";
        EXPECT_EQ(jobs.AllJobs().size(), offered.size());
    }
}

// The worker stands at the origin, so the positions give the distances directly: the trunk at (3,
// 1) is about 3.16 away and beats the tree at 10. A Chop assignment covers trunks too, whereas a
// Carry assignment does not. With full storages the log one unit away is skipped and the tree at
// (6, 4), about 7.2 away, is taken.
INSTANTIATE_TEST_SUITE_P(
    Workers, SelectJobTest,
    ::testing::Values(
        SelectCase{"ChopperTakesTheNearerTrunk", JobType::Chop,
                   {{JobType::Chop, {10, 0}}, {JobType::Truncate, {3, 1}}}, false, true, "Truncate", 1},
        SelectCase{"ChopperLeavesLogs", JobType::Chop, {{JobType::Carry, {1, 0}}, {JobType::Chop, {8, 2}}}, false, true,
                   "Chop", 1},
        SelectCase{"CarrierNeverCuts", JobType::Carry, {{JobType::Truncate, {1, 0}}, {JobType::Carry, {9, -3}}}, false,
                   true, "Carry", 1},
        SelectCase{"CarrierWithOnlyATrunkAroundWanders", JobType::Carry, {{JobType::Truncate, {1, 0}}}, false, true,
                   "Wander", -1},
        SelectCase{"FullStoragesSendTheCarrierWandering", JobType::Carry, {{JobType::Carry, {2, 0}}}, true, true,
                   "Wander", -1},
        SelectCase{"FullStoragesLeaveTheCarrierIdle", JobType::Carry, {{JobType::Carry, {2, 0}}}, true, false, "NoJob",
                   -1},
        SelectCase{"FullStoragesLeaveTheChoppingToo", JobType::Chop | JobType::Carry,
                   {{JobType::Carry, {1, 0}}, {JobType::Chop, {6, 4}}}, true, true, "Chop", 1},
        SelectCase{"AnAllRounderAnswersACall", JobType::All, {{JobType::Chop, {5, 0}}, {JobType::Command, {-2, 1}}},
                   false, true, "Command", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Picking up a log ----

TEST_F(WorkerFixture, ALogWorthMoreThanAnyFreeRoomGoesBackToTheBoard) {
    auto& log = LyingLog();
    ASSERT_EQ(log.LogValue(), 3);
    // Both storages have room for 2, one as 2 - 0 and the other as 5 - 3, while the log needs 3.
    // The free room is not added up across storages.
    LogPile& a = AddStorage({20, 0, 0}, {{18, 0, 0}}, 2);
    LogPile& b = AddStorage({-20, 0, 0}, {{-18, 0, 0}}, 5);
    b.LogsStored.SetValue(3);
    // Room for one log of value 1 exists, so the job is chosen; the pick-up then fails.
    LumberjackView& view = Spawn(Graph({State("Act", SelectJobAction), State("Carry", PickUpAction)}), {0, 0, 0},
                                 Record(JobType::Carry));
    Engine::ScopedLogCapture capture;
    Go(view);
    EXPECT_EQ(StateOf(view), "NoJob");
    EXPECT_TRUE(capture.Sink.Contains(Engine::LogLevel::Error, "No empty drop points, this should not happen"));
    // The failed pick-up has to leave nothing behind: the worker drops the job, the same job
    // object is back on the board for others, and neither the log nor a storage keeps a mark of
    // the attempt.
    EXPECT_EQ(view.CurrentJob, nullptr);
    ASSERT_EQ(JobsOf(JobType::Carry).size(), 1u);
    EXPECT_EQ(JobsOf(JobType::Carry)[0], log.CarryJob());
    EXPECT_FALSE(log.IsCarried);
    EXPECT_EQ(log.CarriedBy, nullptr);
    EXPECT_EQ(view.CarriedLog(), nullptr);
    EXPECT_EQ(a.LogsAllocated.Value(), 0);
    EXPECT_EQ(b.LogsAllocated.Value(), 0);
}

struct StorageSetup {
    std::vector<Engine::Vector3> Points;
    int Capacity;
};
struct PickUpCase {
    const char* Name;
    std::vector<StorageSetup> Storages;
    // Index into Storages of the one that must receive the reservation.
    int Chosen;
    Engine::Vector3 Destination;
};

// A worker the navigation crowd had no room for cannot walk to a job: it takes none, and the
// job stays for someone who can.
TEST_F(WorkerFixture, AWorkerLeftOutOfTheCrowdTakesNoJob) {
    OpenEmpty();
    Engine::NavMeshInput ground;
    ground.GroundMin = {-30, -30};
    ground.GroundMax = {30, 30};
    Engine::NavMeshSettings settings;
    // With a single place in the crowd the spawn order decides: the first worker gets it and the
    // second is left out. The navigation mesh is built before either is spawned.
    settings.MaxAgents = 1;
    ASSERT_TRUE(rt.Navigation().Build(ground, settings));
    auto job = std::make_shared<Job>(JobType::Chop, Engine::Vector2(5, 0), 0.0f);
    jobs.RegisterJob(job);
    LumberjackView& walker = Spawn(Graph({State("Act", SelectJobAction)}), {0, 0, 0}, Record(JobType::All));
    LumberjackView& leftOut = Spawn(Graph({State("Act", SelectJobAction)}), {1, 0, 0}, Record(JobType::All));
    ASSERT_TRUE(walker.Agent()->IsOnNavMesh());
    ASSERT_FALSE(leftOut.Agent()->IsOnNavMesh());
    // The worker without a place goes first, while the job is still on the board, so NoJob cannot
    // be blamed on an empty board. It even stands nearer, 4 units away against 5.
    Go(leftOut);
    EXPECT_EQ(StateOf(leftOut), "NoJob");
    EXPECT_TRUE(OnBoard(jobs, job));
    Go(walker);
    EXPECT_EQ(StateOf(walker), "Chop");
    EXPECT_EQ(walker.CurrentJob, job);
    rt.Navigation().Clear();
}

struct PickUpTest : WorkerFixture, ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpTest, LiftsTheLogAndReservesRoomAtTheNearestHandOverPoint) {
    const PickUpCase& c = GetParam();
    auto& log = LyingLog();
    std::vector<LogPile*> piles;
    // The storages stand at z = 30, 40 and so on, far from their hand-over points, so a choice
    // made by storage position instead of by point would show up.
    for (size_t i = 0; i < c.Storages.size(); ++i)
        piles.push_back(&AddStorage({0, 0, 30.0f + 10.0f * float(i)}, c.Storages[i].Points, c.Storages[i].Capacity));
    auto record = Record(JobType::Carry);
    record.MoveSpeedCarryLevel = 4;
    LumberjackView& view = Spawn(Graph({State("Act", PickUpAction)}), {0, 0, 0}, record);
    view.CurrentJob = log.CarryJob();
    // This graph has no SelectJob, so the test does its part and takes the job off the board.
    jobs.RemoveJob(log.CarryJob());

    Go(view);
    EXPECT_EQ(StateOf(view), "Done");
    ExpectNear(view.Fsm()->GetVariables().GetVector("Destination"), c.Destination);
    EXPECT_EQ(view.TargetStorage.Get(), piles[size_t(c.Chosen)]);
    // The reservation equals the log's value of 3, not 1 per log, and the storages passed over
    // stay at 0.
    for (size_t i = 0; i < piles.size(); ++i)
        EXPECT_EQ(piles[i]->LogsAllocated.Value(), int(i) == c.Chosen ? 3 : 0) << "storage " << i;
    EXPECT_TRUE(log.IsCarried);
    EXPECT_EQ(log.CarriedBy, &view);
    EXPECT_EQ(view.CarriedLog(), &log);
    EXPECT_TRUE(view.CurrentJob->IsStarted);
    EXPECT_EQ(log.GetTransform().Parent(), view.LogAttachPoint);
    // Parenting alone is not enough: the local position has to be zero for the log to sit exactly
    // on the attach point.
    ExpectNear(log.GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(log.GetTransform().Position(), view.LogAttachPoint->Position());
    EXPECT_FLOAT_EQ(view.Agent()->Speed(), 3.0f) << "carrying speed at carry level 4";
}

// Ties go to the storage listed first, in either order. In the case with several points, (0, 0,
// -6) at 6 beats (5, 0, 5) at about 7.07 and (10, 0, 0) at 10. In the height case (3, 3, 0) is
// about 4.24 away and loses to 4, though it would win at 3 if height were ignored.
INSTANTIATE_TEST_SUITE_P(
    Workers, PickUpTest,
    ::testing::Values(
        PickUpCase{"EqualDistanceGoesToTheEarlierStorage", {{{{-4, 0, 0}}, 20}, {{{4, 0, 0}}, 20}}, 0, {-4, 0, 0}},
        PickUpCase{"EqualDistanceGoesToTheEarlierStorageWhicheverSide", {{{{4, 0, 0}}, 20}, {{{-4, 0, 0}}, 20}}, 0,
                   {4, 0, 0}},
        PickUpCase{"ANearerStorageWithoutRoomIsPassedBy", {{{{1, 0, 0}}, 2}, {{{9, 0, 0}}, 20}}, 1, {9, 0, 0}},
        PickUpCase{"TheNearestPointOfAnyStorageWins", {{{{10, 0, 0}, {0, 0, -6}}, 20}, {{{5, 0, 5}}, 20}}, 0, {0, 0, -6}},
        PickUpCase{"HeightCountsInTheDistance", {{{{3, 3, 0}}, 20}, {{{4, 0, 0}}, 20}}, 1, {4, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Delivering a log ----

TEST_F(WorkerFixture, ACarrierWaitsForABusyStorageThenHandsTheLogOver) {
    auto& log = LyingLog();
    experience.XpPerCarryFinishedMultiplier = 0.5f;
    LogPile& pile = AddStorage({0, 0, 4}, {{0, 0, 2}}, 20);
    // The reservation that belongs to the earlier log processed below. Together with the 3 of the
    // carried log it makes 4, the stored count at the end.
    pile.LogsAllocated += 1;
    pile.AnimateTreeProcessing(1);  // an earlier log, 1 s of processing
    auto record = Record(JobType::Carry);
    record.Experience = 10;
    record.MoveSpeedNormalLevel = 2;
    LumberjackView& view = Spawn(Graph({State("Act", PickUpAction, "Drop"), State("Drop", DropOffAction)}), {0, 0, 0},
                                 record);
    view.CurrentJob = log.CarryJob();
    jobs.RemoveJob(log.CarryJob());

    Go(view);
    // Half of the earlier log's processing second, so the carrier must still hold its log and have
    // gained nothing.
    StepSeconds(0.5);
    EXPECT_EQ(StateOf(view), "Drop") << "the storage is still busy";
    EXPECT_EQ(view.CarriedLog(), &log);
    EXPECT_EQ(pile.LogsStored.Value(), 0);
    EXPECT_EQ(view.Model()->Experience.Value(), 10);

    // Brings the total to 1.1 s, just past the end of the earlier log. The hand-over must happen
    // now, although the carried log itself is not stored until its own processing ends.
    StepSeconds(0.6);
    EXPECT_EQ(StateOf(view), "Done");
    EXPECT_EQ(pile.LogsStored.Value(), 1) << "the earlier log is stored";
    EXPECT_TRUE(pile.IsProcessing()) << "ours is being processed";
    EXPECT_EQ(view.Model()->Experience.Value(), 15) << "10 + StartHealth 10 x 0.5";
    EXPECT_EQ(view.CarriedLog(), nullptr);
    EXPECT_FALSE(log.IsCarried);
    EXPECT_EQ(log.CarriedBy, nullptr);
    // The delivered log leaves the list of lying logs as well as the worker's hands. Its object is
    // only pooled, so the reference can still be read here.
    EXPECT_FALSE(truncated.Contains(&log));
    EXPECT_TRUE(rt.Pool().IsPooled(log.GetGameObject()));
    EXPECT_FALSE(log.GetGameObject().IsActiveSelf()) << "back in the pool";
    EXPECT_FLOAT_EQ(view.Agent()->Speed(), 4.0f) << "walking speed again";

    StepSeconds(1.1);
    EXPECT_EQ(pile.LogsStored.Value(), 4);
    EXPECT_EQ(pile.LogsAllocated.Value(), 0) << "the reservation became the stored logs";
}

struct DeliveryXpCase {
    const char* Name;
    int Before;
    // The gain is StartHealth times this, rounded to a whole number before it is added.
    float Multiplier;  // of the oak's StartHealth 10
    int After;
};
struct DeliveryXpTest : WorkerFixture, ::testing::WithParamInterface<DeliveryXpCase> {};

TEST_P(DeliveryXpTest, TheCarryGainIsAddedOnceAndHeldAtTheTop) {
    const DeliveryXpCase& c = GetParam();
    auto& log = LyingLog();
    experience.XpPerCarryFinishedMultiplier = c.Multiplier;
    AddStorage({0, 0, 4}, {{0, 0, 2}}, 20);
    auto record = Record(JobType::Carry);
    record.Experience = c.Before;
    LumberjackView& view = Spawn(Graph({State("Act", PickUpAction, "Drop"), State("Drop", DropOffAction)}), {0, 0, 0},
                                 record);
    view.CurrentJob = log.CarryJob();
    jobs.RemoveJob(log.CarryJob());
    Go(view);
    // The storage is idle, so a single further frame is enough for the hand-over.
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(view), "Done");
    EXPECT_EQ(view.Model()->Experience.Value(), c.After);
}

// 10 x 0.25 is 2.5 and rounds to the even 2. Starting from 2147483640, a gain of 10 would pass the
// largest 32-bit int by 3, so the sum must stop at 2147483647 instead of wrapping to a negative
// number.
INSTANTIATE_TEST_SUITE_P(Workers, DeliveryXpTest,
                         ::testing::Values(DeliveryXpCase{"TenPlusFive", 10, 0.5f, 15},
                                           DeliveryXpCase{"HalvesRoundToEven", 0, 0.25f, 2},
                                           DeliveryXpCase{"NearTheTop", 2147483640, 1.0f, 2147483647},
                                           DeliveryXpCase{"AtTheTop", 2147483647, 1.0f, 2147483647}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Chopping and cutting ----

Gameplay::View::Lumberjacks::LumberjackAnimationEventListener& Listener(LumberjackView& view) {
    auto* l = view.AnimationEventListener();
    // gtest's fatal ASSERT checks can only be used in functions returning void, so this one uses
    // EXPECT.
    EXPECT_NE(l, nullptr);
    return *l;
}

TEST_F(WorkerFixture, EveryChopHitTakesTheChopPowerUntilTheTreeFalls) {
    Open();
    JobPtr job = tree->ChopJob();
    jobs.RemoveJob(job);
    auto record = Record(JobType::Chop);
    record.ChopSpeedLevel = 2;
    LumberjackView& view = Spawn(Graph({State("Act", ChopAction)}), {2, 0, 5}, record);
    view.CurrentJob = job;
    Go(view);

    EXPECT_EQ(StateOf(view), "Act");
    EXPECT_TRUE(job->IsStarted);
    EXPECT_TRUE(inProgress.Contains(job));
    // The divisor is the chop speed at level 0, where the multiplier is 1, as the check after the
    // level change below shows. At level 2 it is 1.0050505 / 0.5050505, about 1.99.
    EXPECT_NEAR(view.Animator()->GetFloat("ChopSpeedMultiplier"), view.ChopSpeed() / 0.5050505f, 1e-5f);
    EXPECT_NEAR(view.ChopSpeed(), 1.0050505f, 1e-6f);
    Engine::Vector3 facing = view.GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "turned to the tree";
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f);

    // Power 3 against health 10.
    const float healthAfter[] = {7, 4, 1};
    for (float health : healthAfter) {
        Listener(view).ChopAnimationFinished();
        // The hit arrives between frames; the step gives the state machine a chance to react
        // before its state is checked.
        rt.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(tree->CurrentHealth.Value(), health);
        // Progress runs 0.3, 0.6, 0.9 while health falls by 3 each time.
        EXPECT_NEAR(job->Progress, 1.0f - health / 10.0f, 1e-5f);
        EXPECT_TRUE(inProgress.Contains(job));
        EXPECT_EQ(StateOf(view), "Act");
    }
    // Changed in the middle of the work, to show that the multiplier is read afresh by the next
    // hit and not kept from the start. That hit is also the fourth, which takes the last point of
    // health.
    view.Model()->ChopSpeedLevel.SetValue(0);
    Listener(view).ChopAnimationFinished();
    EXPECT_NEAR(view.Animator()->GetFloat("ChopSpeedMultiplier"), 1.0f, 1e-5f) << "set again on every hit";
    rt.Step(1.0 / 60);
    EXPECT_FALSE(tree->IsAlive().Value());
    EXPECT_FALSE(inProgress.Contains(job));
    EXPECT_EQ(StateOf(view), "Done");
    // Half of StartHealth 10, paid once at the fall and not per hit.
    EXPECT_EQ(view.Model()->Experience.Value(), 5);

    // The listener is gone with the finished work.
    Listener(view).ChopAnimationFinished();
    EXPECT_EQ(view.Model()->Experience.Value(), 5);
}

struct ChopXpTest : WorkerFixture, ::testing::WithParamInterface<std::pair<float, int>> {};

// The parameter is the tree's start health and the experience expected for felling it.
TEST_P(ChopXpTest, FellingGainsHalfTheStartHealthRoundedToEven) {
    auto [startHealth, gain] = GetParam();
    Open(false);
    tree->StartHealth = startHealth;
    tree->Load(nullptr);
    JobPtr job = tree->ChopJob();
    jobs.RemoveJob(job);
    auto record = Record(JobType::Chop);
    // Strong enough to fell each of these trees with one hit, so the test needs a single animation
    // event.
    record.ChopPowerLevel = 100;
    // Starting from 1 shows that the gain is added to the old value and does not replace it.
    record.Experience = 1;
    LumberjackView& view = Spawn(Graph({State("Act", ChopAction)}), {2, 0, 5}, record);
    view.CurrentJob = job;
    Go(view);
    Listener(view).ChopAnimationFinished();
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(view), "Done");
    EXPECT_EQ(view.Model()->Experience.Value(), 1 + gain) << "StartHealth " << startHealth;
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 4.5 gives 4 and 1.5 gives 2. Rounding
// halves up would fail for 5 and 9, and rounding them down would fail for 7 and 3.
INSTANTIATE_TEST_SUITE_P(Workers, ChopXpTest,
                         ::testing::Values(std::pair{5.0f, 2}, std::pair{7.0f, 4}, std::pair{9.0f, 4},
                                           std::pair{3.0f, 2}, std::pair{10.0f, 5}));

TEST_F(WorkerFixture, TheCharactersSwingLandsTheChops) {
    Open();
    JobPtr job = tree->ChopJob();
    jobs.RemoveJob(job);
    // Two actions share one state: the trigger starts the swing animation, and ChopTree reacts to
    // the events that animation sends. Unlike the tests above, no hit is sent by hand.
    LumberjackView& view =
        Spawn(Graph({State("Act", R"({"type": "SetAnimatorTrigger", "trigger": "Chop"}, )" + ChopAction)}), {2, 0, 5},
              Record(JobType::Chop));
    view.CurrentJob = job;
    Go(view);
    // At a multiplier of 1 a swing lasts 2 s; four chops of 3 fell the oak of 10.
    for (int i = 0; i < 60 * 12 && StateOf(view) != "Done"; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(view), "Done");
    EXPECT_FALSE(tree->IsAlive().Value());
    // The fourth hit falls in the fourth swing, so three full swings of 2 s must have passed. The
    // loop gives up after 12 s of game time.
    EXPECT_GT(rt.GetTime().GameTime, 6.0) << "not faster than four swings";
    EXPECT_EQ(view.Model()->Experience.Value(), 5);
}

TEST_F(WorkerFixture, CuttingATrunkWorksLikeChoppingWithItsOwnMultiplier) {
    Open();
    // The oak's own job is taken away, which leaves the trunk's as the work at hand.
    jobs.RemoveJob(tree->ChopJob());
    auto& trunk = Fell({5, 0, 3});
    JobPtr job = trunk.TruncateJob();
    ASSERT_TRUE(job);
    jobs.RemoveJob(job);
    auto record = Record(JobType::Chop);
    record.ChopSpeedLevel = 2;
    LumberjackView& view = Spawn(Graph({State("Act", TruncateAction)}), {5, 0, 2}, record);
    view.CurrentJob = job;
    Go(view);
    EXPECT_TRUE(inProgress.Contains(job));
    EXPECT_NEAR(view.Animator()->GetFloat("TruncateSpeedMultiplier"), view.ChopSpeed(), 1e-5f) << "not divided";

    // Each action listens to its own event: a chop hit must leave the trunk at its full 8.
    Listener(view).ChopAnimationFinished();
    EXPECT_FLOAT_EQ(trunk.CurrentHealth.Value(), 8) << "chop hits do not cut";
    // Power 3 against health 8.
    for (float health : {5.0f, 2.0f}) {
        Listener(view).TruncateAnimationFinished();
        rt.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(trunk.CurrentHealth.Value(), health);
        // 3 of 8 gives 0.375 after the first cut and 6 of 8 gives 0.75 after the second.
        EXPECT_NEAR(job->Progress, 1.0f - health / 8.0f, 1e-5f);
        EXPECT_EQ(StateOf(view), "Act");
    }
    // The third cut takes more than the 2 left, which finishes the trunk and turns it into a log.
    Listener(view).TruncateAnimationFinished();
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(view), "Done");
    EXPECT_FALSE(inProgress.Contains(job));
    EXPECT_EQ(truncated.Count(), 1u) << "a log took the trunk's place";
    EXPECT_EQ(view.Model()->Experience.Value(), 4) << "StartHealth 8 x 0.5";
}

// ---- Waiting for a start ----

struct WaitingFixture : WorkerFixture {
    LumberjackView* waiter = nullptr;
    JobPtr job;

    // A worker at the oak whose chop waits for a start.
    void WaitAtTheTree() {
        Open();
        // Set before the worker reaches the job, so that its wait does not end at once.
        tree->NeedsStart = true;
        job = tree->ChopJob();
        jobs.RemoveJob(job);
        waiter = &Spawn(Graph({State("Act", WaitAction)}), {3, 0.5f, 5}, Record(JobType::Chop));
        waiter->CurrentJob = job;
        Go(*waiter);
    }
    // The first Command job on the board, or null. These tests have one waiting worker at most, so
    // there is no second call to confuse it with.
    JobPtr Call() const {
        for (const auto& j : jobs.AllJobs())
            if (j->Type == JobType::Command) return j;
        return nullptr;
    }
};

TEST_F(WaitingFixture, AWaitingWorkerCallsForAColleagueWhoStartsItsJob) {
    WaitAtTheTree();
    EXPECT_EQ(StateOf(*waiter), "Act");
    EXPECT_TRUE(waiting.Contains(job));
    JobPtr call = Call();
    ASSERT_TRUE(call);
    // The call carries the waiting worker as its target and stands at that worker's position, not
    // at the tree. This is how whoever answers finds both the way and the job to start.
    EXPECT_EQ(call->Target.Get(), waiter);
    ExpectNear(call->WorldPosition(), {3, 0.5f, 5});
    StepSeconds(1);
    EXPECT_EQ(StateOf(*waiter), "Act") << "nobody started it";

    // The colleague picks the call off the board and answers it.
    LumberjackView& colleague =
        Spawn(Graph({State("Act", SelectJobAction), State("Command", CommandAction)}), {-5, 0, 0}, Record(JobType::All));
    // This runs both of the colleague's states: SelectJob takes the call, then Command marks the
    // waiter's job as started.
    Go(colleague);
    EXPECT_EQ(colleague.CurrentJob, call);
    EXPECT_EQ(StateOf(colleague), "Done");
    EXPECT_TRUE(job->IsStarted);
    // The waiter notices the start on its next frame, so one step is needed before its state is
    // checked.
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(*waiter), "Done");
    EXPECT_FALSE(waiting.Contains(job));
    EXPECT_EQ(Call(), nullptr);
}

TEST_F(WaitingFixture, ATapStartsTheJobAndTakesTheCallOffTheBoard) {
    WaitAtTheTree();
    ASSERT_TRUE(Call());
    // A tap amounts to setting this flag; the waiter is not told in any other way.
    job->IsStarted = true;
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(*waiter), "Done");
    EXPECT_FALSE(waiting.Contains(job));
    // Nobody answered the call here, so the waiting worker has to withdraw it itself. Otherwise a
    // colleague could walk over for a job that is already running.
    EXPECT_EQ(Call(), nullptr);
    EXPECT_EQ(JobsOf(JobType::Chop).size(), 0u) << "the worker still holds its job";
}

TEST_F(WaitingFixture, AWorkerSentAwayWhileWaitingLeavesNoMarkerOrCall) {
    WaitAtTheTree();
    // Ends the wait without the job being started. No frame is stepped afterwards, so the marker
    // and the call must be removed during Stop itself.
    waiter->Fsm()->Stop();
    EXPECT_FALSE(waiting.Contains(job));
    EXPECT_EQ(Call(), nullptr);
}

// ---- Failures ----

TEST_F(WorkerFixture, AMissingWorkerViewIsReportedAndTheActionFinishes) {
    OpenEmpty();
    auto graph = Graph({State("Act", SelectJobAction)});
    Engine::GameObject& obj = rt.CreateObject("NotAWorker");
    // The machine sits on an object without a worker view, which the action needs to do its work.
    auto& fsm = obj.AddComponent<Engine::Fsm::StateMachine>(graph);
    // Lets the machine enter its first state before the event is sent.
    rt.Step(1.0 / 60);
    Engine::ScopedLogCapture capture;
    fsm.SendEvent("Go");
    rt.Step(1.0 / 60);
    EXPECT_TRUE(capture.Sink.Contains(Engine::LogLevel::Error, "This should not happen"));
    // The action reports the error and still finishes, so the graph moves on instead of hanging in
    // Act.
    EXPECT_EQ(fsm.CurrentStateName(), "Done");
}

}  // namespace
}  // namespace WorkerTest

// ---- The real worker graph on the real first sub-level ----

namespace {

TEST(WorkerLoop, TheStarterCrewTurnsATreeIntoAStoredLogByItself) {
    // Saved data goes to a new temporary folder, so the run starts as a fresh game. Declared
    // before the runtime, it is also removed after the runtime has been destroyed.
    Testing::TempDir dir;
    Engine::Runtime rt;
    rt.SetDataFolder(dir.Path());
    Content::GameContent content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
    rt.Assets().EnableAll();
    // The scenes must be registered before LoadScene can find them by name.
    Boot::RegisterGameScenes(rt, content);
    Engine::ScopedLogCapture capture;
    rt.Scenes().LoadScene("SharedLevelLogic");
    rt.Scenes().LoadScene(content.Map->Levels[0]->SubLevels[0]->SceneName);
    rt.Step(1.0 / 60);  // the crew is spawned on the first frame
    const auto& crew = content.Workforce->ActiveLumberjacks;
    ASSERT_FALSE(crew.empty());
    const int xpBefore = crew[0]->Experience.Value();

    // Adds up the logs of all storages anew on each call, so the loop below sees a delivery on the
    // frame it is stored.
    auto stored = [&] {
        int n = 0;
        for (auto* s : content.Level.DropPoints->DropPoints()) n += s->LogsStored.Value();
        return n;
    };
    ASSERT_EQ(stored(), 0) << "a fresh game starts with empty storages";
    // The player taps whatever waits for a start.
    for (int frame = 0; frame < 60 * 300 && stored() == 0; ++frame) {
        // Repeated every frame, because trees and trunks come to wait at different times on the
        // way to a stored log.
        for (const auto& j : content.Level.WaitingJobs->Jobs()) j->IsStarted = true;
        rt.Step(1.0 / 60);
    }
    // The loop runs at most 60 x 300 = 18000 frames, which is 300 s of game time and not of real
    // time.
    EXPECT_GT(stored(), 0) << "no log reached a storage in 5 minutes";
    EXPECT_GT(crew[0]->Experience.Value(), xpBefore);
    // Covers the whole run from loading the first scene, so an error logged along the way fails
    // the test even if a log was stored.
    for (const auto& e : capture.Sink.Entries())
        EXPECT_NE(e.Level, Engine::LogLevel::Error) << e.Message;
}

}  // namespace

namespace WorkerTest {
// A worker taken again from the pool is Init'ed on a machine that has run before: it must
// take one job, not take one, drop it and take another.
TEST_F(WorkerFixture, AReusedWorkerTakesOneJobAndLosesNone) {
    OpenEmpty();
    std::vector<JobPtr> offered;
    // Distances of 2, 4 and 6 fix the order in which a worker at the origin takes the jobs.
    for (float x : {2.0f, 4.0f, 6.0f}) {
        offered.push_back(std::make_shared<Job>(JobType::Chop, Engine::Vector2(x, 0), 0.0f));
        jobs.RegisterJob(offered.back());
    }
    // The graph starts directly in Act, so the choice is made as soon as the machine runs and no
    // Go event is needed. The other states have no actions, so the worker stays where the choice
    // led it.
    std::string text = R"({"start": "Act", "variables": [{"name": "JobPosition", "type": "vector", "value": [0, 0, 0]}],
        "states": [)" + State("Act", SelectJobAction) +
                       R"(, {"name": "Done"}, {"name": "Chop"}, {"name": "Truncate"}, {"name": "Carry"},
                          {"name": "Command"}, {"name": "Wander"}, {"name": "NoJob"}]})";
    auto graph = std::make_shared<const Engine::Fsm::Graph>(Engine::Fsm::Graph::FromText("select.json", text, registry));
    LumberjackView& view = Spawn(graph);
    ASSERT_EQ(StateOf(view), "Chop");
    ASSERT_EQ(view.CurrentJob, offered[0]);

    // Back from the pool for the next worker, who hands nothing back: two jobs are left.
    view.CurrentJob.reset();
    // Init must start the machine over exactly once. Were Act entered twice, the job at 4 would be
    // taken and dropped, the worker would end up with the one at 6, and the board would be empty.
    view.Init(std::make_shared<Gameplay::Model::Lumberjack>(Record()));
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(view), "Chop");
    EXPECT_EQ(view.CurrentJob, offered[1]);
    EXPECT_EQ(jobs.AllJobs().size(), 1u);
    EXPECT_EQ(jobs.AllJobs()[0], offered[2]);
}
}  // namespace WorkerTest
