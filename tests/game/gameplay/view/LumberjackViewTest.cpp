/*
 * Checks a worker's view as a whole: attribute effects, experience labels, selection, fire
 * footsteps, binding to a new worker and the check for agents that are stuck. Tests spawn a view
 * through the fixture, change the model or the surroundings, and read the view or the fixture's
 * counters and lists. Views and characters come from a pool and are used again, so several tests
 * run Init a second time and check what is kept, cleared or given back.
 */
#include "../actions/WorkerFixture.h"

#include "engine/nav/NavWorld.h"
#include "engine/ui/Text.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"

namespace WorkerTest {
namespace {

TEST_F(WorkerFixture, AttributeLevelsPickTheEffectsOfTheirCurves) {
    OpenEmpty();
    LumberjackView& view = Spawn(Idle());
    struct Case {
        int ChopPower, ChopSpeed, Walk, Carry;
        float Power, Speed, Normal, Carrying;
    };
    // Level 0 gives the start of each curve. In the second row the levels all differ, so a mix-up
    // between attributes shows: power gains 1 a level (3 + 2 = 5), chop speed 0.25 (0.505 + 4 x
    // 0.25 = 1.505), walking 0.5 and carrying 0.25.
    for (const Case& c : {Case{0, 0, 0, 0, 3, 0.5050505f, 3, 2}, Case{2, 4, 1, 3, 5, 1.5050505f, 3.5f, 2.75f}}) {
        auto& w = *view.Model();
        w.ChopPowerLevel.SetValue(c.ChopPower);
        w.ChopSpeedLevel.SetValue(c.ChopSpeed);
        w.MoveSpeedNormalLevel.SetValue(c.Walk);
        w.MoveSpeedCarryLevel.SetValue(c.Carry);
        EXPECT_FLOAT_EQ(view.ChopPower(), c.Power) << "chop power level " << c.ChopPower;
        EXPECT_FLOAT_EQ(view.ChopSpeed(), c.Speed) << "chop speed level " << c.ChopSpeed;
        EXPECT_FLOAT_EQ(view.NormalSpeed(), c.Normal) << "walk level " << c.Walk;
        EXPECT_FLOAT_EQ(view.CarrySpeed(), c.Carrying) << "carry level " << c.Carry;
    }
}

TEST_F(WorkerFixture, ExperienceGainsShowTheirAmountAndTheLevelUpShowsOnce) {
    OpenEmpty();
    LumberjackView& view = Spawn(Idle(), {4, 0, -2});  // level 1: the next level needs 10
    // One change of experience and what it must show. The steps build on each other, since the
    // label gives the difference to the value before: from 4 to 12 is 8xp.
    struct Step {
        int To;
        const char* Text;  // nullptr: no label
        bool LevelUp;
    };
    const Step steps[] = {
        {4, "4xp", false},   // below the threshold
        {12, "8xp", true},   // across it in one step
        {20, nullptr, false},  // already past it
        {0, nullptr, false},   // reset after a level-up in the window
        {10, "10xp", true},  // reaching it exactly
    };
    for (const Step& s : steps) {
        // Counts are taken before the change because both lists keep growing through the loop.
        size_t texts = xpTexts.size(), effects = levelUps.size();
        view.Model()->Experience.SetValue(s.To);
        SCOPED_TRACE(testing::Message() << "to " << s.To);
        // Stops the test on a mismatch, since the code below reads the last label.
        ASSERT_EQ(xpTexts.size(), texts + (s.Text ? 1 : 0));
        EXPECT_EQ(levelUps.size(), effects + (s.LevelUp ? 1 : 0));
        if (s.Text) {
            auto* text = xpTexts.back()->GetComponent<Gameplay::UI::WorldText>();
            ASSERT_TRUE(text && text->Label());
            EXPECT_EQ(text->Label()->Value, s.Text);
            // The label appears one unit above the worker's display, wherever the worker stands.
            ExpectNear(xpTexts.back()->GetTransform().Position(), view.HudUi()->GetTransform().Position() + Engine::Vector3(0, 1, 0), 0.05f);
        }
        rt.Step(1.0 / 60);
    }
}

TEST_F(WorkerFixture, TappingOpensTheDetailWindowOnlyForASelectableWorkerPastLevelOne) {
    Open();
    LumberjackView& view = Spawn(Idle());
    struct Case {
        int CompanyLevel;
        bool Selectable;
        int Opens;
    };
    // Both conditions are needed: a company level of 2 or more and a selectable worker.
    for (const Case& c : {Case{1, true, 0}, Case{2, false, 0}, Case{2, true, 1}, Case{5, true, 1}}) {
        company.Level.SetValue(c.CompanyLevel);
        view.Model()->Selectable = c.Selectable;
        int before = detailWindows;
        view.OnSelected();
        EXPECT_EQ(detailWindows - before, c.Opens) << "company level " << c.CompanyLevel << ", selectable " << c.Selectable;
    }
}

TEST_F(WorkerFixture, FireFootstepsShowWithTheSpeedUpOrAFastClock) {
    OpenEmpty();
    LumberjackView& view = Spawn(Idle());
    struct Case {
        double TimeScale;
        bool Booster;
        bool Shown;
    };
    // The rows run in order on one view. The normal clock after 1.5 proves that the effect goes
    // off again, and the booster comes last because nothing here stops it. A scale of 1.1 doesn't
    // count as fast, 1.5 does.
    for (const Case& c : {Case{1.0, false, false}, Case{1.1, false, false}, Case{1.5, false, true},
                          Case{1.0, false, false}, Case{1.0, true, true}}) {
        rt.GetTime().TimeScale = c.TimeScale;
        if (c.Booster) boosters.Start(Gameplay::Model::BoosterType::SpeedUp);
        StepSeconds(1.1);
        EXPECT_EQ(view.FireFootstepsShown(), c.Shown) << "time scale " << c.TimeScale << ", booster " << c.Booster;
    }
}

TEST_F(WorkerFixture, InitHandsTheMachineItsVariablesAndStartsItAfresh) {
    auto& log = LyingLog();
    auto record = Record();
    // Zero is a real setting here and must not be taken for a missing one.
    record.WaitFallTreeTime = 0;
    LumberjackView& view = Spawn(Graph({State("Act", R"({"type": "Idle", "seconds": 100})")}), {0, 0, 0}, record);
    // This reference is read again after the second Init, so the machine's variables must stay the
    // same object when it restarts.
    auto& vars = view.Fsm()->GetVariables();
    ASSERT_TRUE(view.Animator());
    // The variables hold the game objects, not the components on them.
    EXPECT_EQ(vars.GetObject("Animator").Get(), &view.Animator()->GetGameObject());
    EXPECT_EQ(vars.GetObject("AnimationEventListener").Get(), &view.AnimationEventListener()->GetGameObject());
    EXPECT_FLOAT_EQ(vars.GetFloat("WaitFallTreeTime", -1), 0.0f) << "the worker's own wait, not the graph's 3";
    EXPECT_EQ(view.CharacterView()->GetTransform().Parent(), &view.GetTransform());

    // Mid-work, the view is bound to the next worker.
    Go(view);
    ASSERT_EQ(StateOf(view), "Act");
    auto job = std::make_shared<Job>(JobType::Chop, Engine::Vector2(1, 1), 0.0f);
    view.CurrentJob = job;
    LogPile& pile = AddStorage({5, 0, 0}, {{4, 0, 0}});
    view.TargetStorage = Engine::Ref<LogStorage>(&pile);
    view.SetCarriedLog(&log);
    int heard = 0;
    auto watching = view.CarriedTree().Subscribe([&](Gameplay::View::Trees::TruncatedTreeView* const&) { ++heard; });
    // Whatever the subscription itself delivered is dropped, so only calls caused by Init count
    // from here.
    heard = 0;
    size_t pooled = rt.Pool().ActiveCount();

    // Binds the same view to another worker while it has a job, a target storage and a carried
    // log. The storage and the log are let go; the job is kept.
    view.Init(std::make_shared<Gameplay::Model::Lumberjack>(Record()));
    rt.Step(1.0 / 60);
    EXPECT_EQ(StateOf(view), "Ready") << "the machine starts again";
    EXPECT_FLOAT_EQ(vars.GetFloat("WaitFallTreeTime", -1), 3.0f);
    EXPECT_EQ(view.CurrentJob, job) << "the job stays for whoever hands it back";
    EXPECT_EQ(view.TargetStorage.Get(), nullptr);
    EXPECT_EQ(view.CarriedLog(), nullptr);
    EXPECT_EQ(heard, 0) << "old watchers of the carried log hear nothing";
    // One character is returned and one taken, so the count of active pooled objects stays level.
    EXPECT_EQ(rt.Pool().ActiveCount(), pooled) << "the old character went back to the pool";
    // The display must follow to the new model, or it would go on showing the former worker.
    EXPECT_EQ(view.HudUi()->View(), &view);
    EXPECT_EQ(view.HudUi()->Lumberjack(), view.Model());
    watching.Dispose();
}

TEST_F(WorkerFixture, AfterASceneLoadReturnsEveryObjectAWorkerKeepsNoOtherWorkersCharacter) {
    // A scene load puts every pooled object back at once; the next workers dress from the
    // pool, and a worker must not take back a character that someone else wears by now.
    auto graph = Graph({State("Act", R"({"type": "Idle", "seconds": 100})")});
    LumberjackView& first = Spawn(graph);
    LumberjackView& second = Spawn(graph);
    // From here on both workers still remember characters that the pool is free to hand out.
    rt.Pool().ReleaseAll();

    // The second worker dresses first and may receive the character the first one wore. The first
    // must then find its old one taken and leave it alone.
    second.Init(std::make_shared<Gameplay::Model::Lumberjack>(Record()));
    first.Init(std::make_shared<Gameplay::Model::Lumberjack>(Record()));
    ASSERT_TRUE(first.CharacterView() && second.CharacterView());
    EXPECT_NE(first.CharacterView(), second.CharacterView());
    EXPECT_EQ(first.CharacterView()->GetTransform().Parent(), &first.GetTransform());
    EXPECT_EQ(second.CharacterView()->GetTransform().Parent(), &second.GetTransform());
    // A wrong return by the first worker could switch this character off while it is worn.
    EXPECT_TRUE(second.CharacterView()->GetGameObject().IsActiveSelf());
    EXPECT_EQ(second.AnimationEventListener(), second.CharacterView()->AnimationEventListener())
        << "each worker hears its own character's swings";
}

TEST_F(WorkerFixture, AWorkerWithoutACharacterReportsTheMissingAnimator) {
    OpenEmpty();
    // The capture must be in place before the spawn, because the error is reported while the
    // worker is set up.
    Engine::ScopedLogCapture capture;
    // The callback empties the character templates before the view is initialised with them.
    LumberjackView& view = Spawn(Idle(), {0, 0, 0}, Record(), [](LumberjackView::Setup& s) { s.CharacterTemplates.clear(); });
    EXPECT_TRUE(capture.Sink.Contains(Engine::LogLevel::Error, "Missing animator"));
    EXPECT_EQ(view.Animator(), nullptr);
    EXPECT_EQ(StateOf(view), "Ready") << "the machine runs regardless";
}

// ---- Getting unstuck ----

struct StuckCase {
    const char* Name;
    float Speed;
    Engine::Vector3 Destination;  // relative to the worker; zero: stands at its job
    // Whether the check is expected to set the path again.
    bool Stuck;
};

// Runs once for each StuckCase, and also serves plain tests that need open ground and the count of
// stuck messages.
struct StuckCheckTest : WorkerFixture, ::testing::WithParamInterface<StuckCase> {
    // 40 x 40 m of open ground and an empty scene.
    bool OpenGround() {
        Engine::NavMeshInput ground;
        ground.GroundMin = {-20, -20};
        ground.GroundMax = {20, 20};
        if (!rt.Navigation().Build(ground)) return false;
        OpenEmpty();
        return true;
    }
    // Counts only entries with both the exact level and the exact text; each comparison adds 0 or
    // 1.
    int StuckLines(const Engine::CaptureLogSink& sink) const {
        int n = 0;
        for (const auto& e : sink.Entries()) n += (e.Level == Engine::LogLevel::Info && e.Message == "Agent was Stuck");
        return n;
    }
};

TEST_P(StuckCheckTest, AWorkerBarelyMovingForThreeSecondsGetsItsPathAgain) {
    const StuckCase& c = GetParam();
    ASSERT_TRUE(OpenGround());
    const Engine::Vector3 start{-10, 0, 0};
    Engine::ScopedLogCapture capture;
    LumberjackView& view = Spawn(Idle(), start);
    Engine::NavAgent& agent = *view.Agent();
    ASSERT_TRUE(agent.IsOnNavMesh());
    agent.SetSpeed(c.Speed);
    ASSERT_TRUE(agent.SetDestination(start + c.Destination));
    // Kept as the agent reports it, since the mesh may shift the requested point slightly.
    const Engine::Vector3 destination = agent.Destination();  // the mesh point

    // 2.8 s ends just before the check at 3 s, and 0.4 s more takes it just past.
    StepSeconds(2.8);
    EXPECT_EQ(StuckLines(capture.Sink), 0) << "checked only every 3 s";
    StepSeconds(0.4);
    // At speed 0.2 the worker covers at most 0.6 units in 3 s and counts as stuck; at 3.5 it gets
    // far enough.
    EXPECT_EQ(StuckLines(capture.Sink), c.Stuck ? 1 : 0);
    if (c.Stuck) {
        ExpectNear(agent.Destination(), destination);
        EXPECT_TRUE(agent.PathPending() || agent.HasPath()) << "the same destination was set again";
    }
    // Holds only for the worker walking freely. The animator gets the speed divided by 7, so a
    // full 3.5 becomes 0.5.
    if (c.Speed > 1 && c.Destination.x > 0) {
        EXPECT_NEAR(view.Animator()->GetFloat("MoveSpeed"), glm::length(agent.Velocity()) / 7.0f, 1e-4f);
        EXPECT_GT(view.Animator()->GetFloat("MoveSpeed"), 0.1f);
    }
    if (!c.Stuck) {
        // Two more checks pass in these 6 s.
        StepSeconds(6);
        EXPECT_EQ(StuckLines(capture.Sink), 0) << "never treated as stuck";
    }
}

TEST_F(StuckCheckTest, AWorkerBackFromThePoolIsCheckedAgain) {
    ASSERT_TRUE(OpenGround());
    const Engine::Vector3 start{-10, 0, 0};
    LumberjackView& view = Spawn(Idle(), start);
    Engine::GameObject& obj = view.GetGameObject();
    // Releasing the object interrupts its running check, which must begin anew once the object is
    // used again.
    rt.Pool().Release(obj);
    rt.Step(1.0 / 60);
    // Reused as the level view does: taken again and given a worker.
    obj.GetTransform().SetPosition(start);
    obj.SetActive(true);
    view.Init(std::make_shared<Gameplay::Model::Lumberjack>(Record()));
    rt.Step(1.0 / 60);

    // Starts after the reuse, so only messages from the worker's second life are counted.
    Engine::ScopedLogCapture capture;
    Engine::NavAgent& agent = *view.Agent();
    agent.SetSpeed(0.2f);
    ASSERT_TRUE(agent.SetDestination(start + Engine::Vector3(25, 0, 0)));
    StepSeconds(3.2);
    // Exactly one line: none means the check never restarted, two would mean it runs twice.
    EXPECT_EQ(StuckLines(capture.Sink), 1);
}

// The last case has its destination where it stands, so standing still there must not be treated
// as stuck. The names become part of the test names.
INSTANTIATE_TEST_SUITE_P(Workers, StuckCheckTest,
                         ::testing::Values(StuckCase{"CreepingTowardsAFarPoint", 0.2f, {25, 0, 0}, true},
                                           StuckCase{"WalkingFreely", 3.5f, {25, 0, 0}, false},
                                           StuckCase{"StandingAtItsJob", 3.5f, {0, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace WorkerTest
