/*
 * Runs state machines built from JSON graphs inside a stepped Runtime and checks the states they
 * pass through, the order in which actions are called, and what the stock actions do with
 * variables, movers and animators. Probe actions write their calls into the fixture's journal
 * through g_journal, and Take empties it between checks. A test loads its graph with Make, adds
 * the mover or animator that its actions need, then alternates rt.Step with checks. One test swaps
 * the fake mover for a real NavAgent, and the last counts allocations.
 */
#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/IMover.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Fsm;

namespace {

// The registry builds each Probe from graph parameters alone, so the journal reaches them through
// this pointer. While it is null, notes are dropped.
std::vector<std::string>* g_journal = nullptr;

// Writes its life into the journal; can finish after some updates, send an event on
// enter or update, or destroy its object.
class Probe : public Action {
public:
    // The default of -1 never matches a count that rises from 0, so such a Probe does not finish
    // by itself; 0 finishes it on entering.
    explicit Probe(const ActionParameters& p)
        : _label(p.String("label")),
          _finishAfter(int(p.NumberOr("finishAfterUpdates", -1))),
          _sendOnEnter(p.StringOr("sendOnEnter", "")),
          _sendOnUpdate(p.StringOr("sendOnUpdate", "")),
          _destroyOnUpdate(p.NumberOr("destroyOnUpdate", 0) != 0) {}
    void OnEnter() override {
        // A state can be entered again, so the count starts over.
        _updates = 0;
        Note("enter");
        if (_finishAfter == 0) Finish();
        if (!_sendOnEnter.empty()) Machine().SendEvent(_sendOnEnter);
    }
    void OnUpdate() override {
        Note("update");
        if (++_updates == _finishAfter) Finish();
        if (!_sendOnUpdate.empty()) Machine().SendEvent(_sendOnUpdate);
        // The event goes out before the object is destroyed, so a test can check that the
        // transition it asks for is not taken.
        if (_destroyOnUpdate) Owner().GetRuntime().Destroy(Owner());
    }
    void OnExit() override { Note("exit"); }

private:
    void Note(const char* what) {
        if (g_journal) g_journal->push_back(_label + " " + what);
    }
    std::string _label;
    int _finishAfter;
    std::string _sendOnEnter, _sendOnUpdate;
    bool _destroyOnUpdate;
    int _updates = 0;
};

// Walks straight at 4 units a second; what a navigation agent would do on open ground.
class FakeMover : public Component, public IMover {
public:
    FakeMover() { _usesUpdate = true; }
    // Counts each request, refused ones too, so a test can tell how often an action picked a new
    // target.
    bool SetDestination(const Vector3& d) override {
        Destination = d;
        ++Requests;
        _moving = true;
        return Reachable;
    }
    // There is no path search, so the remaining distance holds as soon as a destination is set.
    bool PathPending() const override { return false; }
    float RemainingDistance() const override { return _moving ? glm::length(Destination - GetTransform().Position()) : 0; }
    float StoppingDistance() const override { return 0.1f; }
    Vector3 Destination{0};
    int Requests = 0;
    bool Reachable = true;

protected:
    void Update() override {
        Vector3 to = Destination - GetTransform().Position();
        float step = 4 * float(GetRuntime().GetTime().DeltaTime);
        // Snaps to the target once it is within one step. That prevents overshooting and keeps
        // normalize away from a zero vector, since a length of 0 takes the first branch.
        GetTransform().SetPosition(glm::length(to) <= step ? Destination : GetTransform().Position() + glm::normalize(to) * step);
    }

private:
    bool _moving = false;
};

struct FsmTest : ::testing::Test {
    Runtime rt;
    ActionRegistry registry = ActionRegistry::WithStockActions();
    std::vector<std::string> journal;

    FsmTest() {
        // Registered before any Load, because Graph::FromText looks up the action types in this
        // registry.
        registry.Register<Probe>("Probe");
        g_journal = &journal;
        rt.Scenes().Register("Test", [](Scene&) {});
        rt.Scenes().LoadScene("Test");
    }
    // rt is declared first and so destroyed last, after the journal. An action that is left during
    // that teardown would otherwise write into a dead vector.
    ~FsmTest() override { g_journal = nullptr; }

    std::shared_ptr<const Graph> Load(const char* text) {
        return std::make_shared<const Graph>(Graph::FromText("test.json", text, registry));
    }
    // The returned machine has not started: it has no state until the first rt.Step, which leaves
    // time to add components and set variables.
    StateMachine& Make(const char* text, const char* name = "worker") {
        return rt.CreateObject(name).AddComponent<StateMachine>(Load(text));
    }
    // Hands over the lines and leaves the journal empty, so each check sees what happened since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(FsmTest, EventsTakeTheCurrentStatesTransitionsAndOthersAreIgnored) {
    StateMachine& m = Make(R"({ "start": "A", "states": [
        { "name": "A", "actions": [ {"type": "Probe", "label": "a"} ], "transitions": { "Go": "B" } },
        { "name": "B", "actions": [ {"type": "Probe", "label": "b"} ], "transitions": { "Back": "A", "Again": "B" } } ] })");
    m.SendEvent("Go");  // before Start: no state yet
    EXPECT_EQ(m.CurrentStateName(), "");
    rt.Step(0.1);
    // The first step both enters the start state and updates it.
    EXPECT_EQ(Take(), (Lines{"a enter", "a update"}));
    m.SendEvent("Back");
    // "Back" belongs to B and "Unknown" to no state, so A stays.
    m.SendEvent("Unknown");
    EXPECT_EQ(m.CurrentStateName(), "A");
    // Outside a step the transition is done by the time SendEvent returns.
    m.SendEvent("Go");
    EXPECT_EQ(m.CurrentStateName(), "B");
    m.SendEvent("Again");  // to itself: leaves and enters again
    EXPECT_EQ(Take(), (Lines{"a exit", "b enter", "b exit", "b enter"}));
}

TEST_F(FsmTest, FinishedFiresOnceEveryActionOfTheStateHasFinished) {
    StateMachine& m = Make(R"({ "start": "Work", "states": [
        { "name": "Work", "actions": [ {"type": "Probe", "label": "quick", "finishAfterUpdates": 1},
                                       {"type": "Probe", "label": "slow", "finishAfterUpdates": 3} ],
          "transitions": { "FINISHED": "Pass" } },
        { "name": "Pass", "transitions": { "FINISHED": "Done" } },
        { "name": "Done", "actions": [ {"type": "Probe", "label": "done"} ] } ] })");
    // The first step updates both actions and finishes quick; the second updates slow alone, for
    // the second of its three times.
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_EQ(m.CurrentStateName(), "Work");
    EXPECT_EQ(Take(), (Lines{"quick enter", "slow enter", "quick update", "slow update", "slow update"}))
        << "a finished action is not updated again";
    // The third update of slow completes Work, and the same step runs on through the empty Pass
    // into Done. Done is entered but not yet updated.
    rt.Step(0.1);
    EXPECT_EQ(m.CurrentStateName(), "Done") << "a state without actions finishes at once";
    EXPECT_EQ(Take(), (Lines{"slow update", "quick exit", "slow exit", "done enter"}));
    for (int i = 0; i < 3; ++i) rt.Step(0.1);
    EXPECT_EQ(m.CurrentStateName(), "Done") << "no FINISHED transition: the state stays";
}

TEST_F(FsmTest, StatesThatFinishAtOnceInALoopDoNotHangTheFrame) {
    StateMachine& m = Make(R"({ "start": "A", "states": [
        { "name": "A", "transitions": { "FINISHED": "B" } }, { "name": "B", "transitions": { "FINISHED": "A" } } ] })");
    // Each state finishes on entry and leads to the other, so following them without a bound would
    // never return from Step. Which of the two the machine rests in is left open.
    rt.Step(0.1);
    rt.Step(0.1);
    EXPECT_FALSE(m.CurrentStateName().empty());
}

TEST_F(FsmTest, AnActionSendingAnEventLeavesTheStateAfterItsCallReturns) {
    StateMachine& m = Make(R"({ "start": "A", "states": [
        { "name": "A", "actions": [ {"type": "Probe", "label": "a1", "sendOnEnter": "Go"},
                                    {"type": "Probe", "label": "a2", "sendOnEnter": "Other"} ],
          "transitions": { "Go": "B", "Other": "C" } },
        { "name": "B", "actions": [ {"type": "Probe", "label": "b1", "sendOnUpdate": "Go"},
                                    {"type": "Probe", "label": "b2"} ],
          "transitions": { "Go": "C" } },
        { "name": "C", "actions": [ {"type": "Probe", "label": "c"} ] } ] })");
    // One step goes from A through B to C. The exit of a1 comes after its enter has returned, not
    // in the middle of it. As b2 was entered before b1 sent its event, it is left although it was
    // never updated.
    rt.Step(0.1);
    EXPECT_EQ(Take(), (Lines{"a1 enter", "a1 exit", "b1 enter", "b2 enter", "b1 update", "b1 exit", "b2 exit", "c enter"}))
        << "actions after the sender are neither entered nor updated, nor left";
    EXPECT_EQ(m.CurrentStateName(), "C");
}

TEST_F(FsmTest, AnActionDestroyingItsObjectStopsTheMachine) {
    StateMachine& m = Make(R"({ "start": "A", "states": [
        { "name": "A", "actions": [ {"type": "Probe", "label": "killer", "destroyOnUpdate": 1, "sendOnUpdate": "Go"},
                                    {"type": "Probe", "label": "after"} ],
          "transitions": { "Go": "B", "FINISHED": "B" } },
        { "name": "B", "actions": [ {"type": "Probe", "label": "b"} ] } ] })");
    // The step destroys the machine, so m must not be touched afterwards; the Ref turns empty
    // instead of dangling.
    Ref<StateMachine> ref(m);
    rt.Step(0.1);
    EXPECT_FALSE(ref);
    // The destruction comes in an update, so both actions had been entered. After it nothing more
    // is written: no update of the second action, no exits, and no entry into B despite the event.
    EXPECT_EQ(Take(), (Lines{"killer enter", "after enter", "killer update"}));
    rt.Step(0.1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FsmTest, VariablesStartFromTheGraphAndKeepOneKindPerName) {
    StateMachine& m = Make(R"({ "start": "A",
        "variables": [ {"name": "Speed", "type": "float", "value": 2}, {"name": "Home", "type": "vector", "value": [1, 2, 3]},
                       {"name": "Tree", "type": "object"} ],
        "states": [ { "name": "A" } ] })");
    Variables& v = m.GetVariables();
    EXPECT_FLOAT_EQ(v.GetFloat("Speed"), 2);
    EXPECT_EQ(v.GetVector("Home"), Vector3(1, 2, 3));
    EXPECT_FALSE(v.GetObject("Tree"));

    GameObject& tree = rt.CreateObject("tree");
    EXPECT_TRUE(v.SetObject("Tree", Ref<GameObject>(tree)));
    EXPECT_EQ(v.GetObject("Tree").Get(), &tree);
    rt.Destroy(tree);
    EXPECT_FALSE(v.GetObject("Tree")) << "a destroyed object reads as empty";

    ScopedLogCapture log;
    // The refused write returns false, logs an error and leaves the vector as it was.
    EXPECT_FALSE(v.SetFloat("Home", 5));
    EXPECT_EQ(v.GetVector("Home"), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(v.GetFloat("Home", -1), -1) << "read as another kind gives the fallback";
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "\"Home\" is a vector"));
    // Setting a name that the graph does not declare creates the variable with that kind.
    EXPECT_TRUE(v.SetFloat("Added", 7));
    EXPECT_FLOAT_EQ(v.GetFloat("Added"), 7);
    EXPECT_FLOAT_EQ(v.GetFloat("Missing"), 0);
}

TEST_F(FsmTest, IdleAndWaitCountGameSecondsFromEnteringTheState) {
    StateMachine& m = Make(R"({ "start": "Idle",
        "variables": [ {"name": "Rest", "type": "float", "value": 9} ],
        "states": [ { "name": "Idle", "actions": [ {"type": "Idle", "seconds": 1} ], "transitions": { "FINISHED": "Wait" } },
                    { "name": "Wait", "actions": [ {"type": "WaitForVariableSeconds", "variable": "Rest"} ],
                      "transitions": { "FINISHED": "Done" } },
                    { "name": "Done" } ] })");
    // Replaces the graph's 9 seconds before the wait begins; with the old value the last check
    // would still find the machine in Wait.
    m.GetVariables().SetFloat("Rest", 0.5f);
    rt.Step(0.25);  // enters at game time 0.25
    // Brings game time to 1.0, which is 0.75 s in the state and short of the full second. Steps of
    // 0.25 and 0.5 are exact in binary, so these comparisons at the border do not depend on
    // rounding.
    for (int i = 0; i < 3; ++i) rt.Step(0.25);
    EXPECT_EQ(m.CurrentStateName(), "Idle");
    rt.Step(0.25);  // 1 s after entering
    EXPECT_EQ(m.CurrentStateName(), "Wait");
    rt.GetTime().TimeScale = 0.5;  // game time, not real time
    // At half scale this adds 0.25 game seconds, half of the wait; measured in real time it would
    // already be over. The next step completes the 0.5.
    rt.Step(0.5);
    EXPECT_EQ(m.CurrentStateName(), "Wait");
    rt.Step(0.5);
    EXPECT_EQ(m.CurrentStateName(), "Done");
}

TEST_F(FsmTest, WalksToAnObjectThenTriggersTheAnimatorAndFailsWhenTheTargetIsGone) {
    const char* graph = R"({ "start": "Walk",
        "variables": [ {"name": "Tree", "type": "object"} ],
        "states": [ { "name": "Walk", "actions": [ {"type": "WalkToVariablePosition", "variable": "Tree", "failEvent": "Lost"} ],
                      "transitions": { "FINISHED": "Chop", "Lost": "Lost" } },
                    { "name": "Chop", "actions": [ {"type": "SetAnimatorTrigger", "trigger": "Chop"} ] },
                    { "name": "Lost" } ] })";
    StateMachine& m = Make(graph);
    // Added before the first step, in which Walk is entered and asks for its destination.
    auto& mover = m.GetGameObject().AddComponent<FakeMover>();
    auto& animator = m.GetGameObject().AddComponent<Animator>();
    animator.AddClip({.Name = "Idle"});
    animator.AddClip({.Name = "Chop"});
    animator.AddTriggerTransition("Chop", "Chop");
    GameObject& tree = rt.CreateObject("tree");
    tree.GetTransform().SetPosition({2, 0, 0});
    m.GetVariables().SetObject("Tree", Ref<GameObject>(tree));

    // The mover covers 4 * 0.25 = 1 unit a step and the tree is 2 away. Two moves reach it, and
    // the third step lets the machine notice the arrival, whichever of the two is updated first.
    rt.Step(0.25);
    EXPECT_EQ(mover.Destination, Vector3(2, 0, 0));
    EXPECT_EQ(m.CurrentStateName(), "Walk");
    rt.Step(0.25);
    rt.Step(0.25);
    EXPECT_EQ(m.CurrentStateName(), "Chop");
    EXPECT_TRUE(animator.IsPlaying("Chop"));

    StateMachine& other = Make(graph, "second");
    other.GetGameObject().AddComponent<FakeMover>();
    other.GetVariables().SetObject("Tree", Ref<GameObject>(tree));
    // One step of 0.1 s covers 0.4 units at most, so this worker is still on its way when the tree
    // is destroyed. The action then sends its failEvent instead of finishing.
    rt.Step(0.1);
    rt.Destroy(tree);
    rt.Step(0.1);
    EXPECT_EQ(other.CurrentStateName(), "Lost");
}

TEST_F(FsmTest, WanderPicksPointsWithinTheRadiusOfTheCentre) {
    StateMachine& m = Make(R"({ "start": "Wander",
        "variables": [ {"name": "Yard", "type": "vector", "value": [10, 1, -5]} ],
        "states": [ { "name": "Wander", "actions": [ {"type": "Wander", "radius": 3, "center": "Yard"} ],
                      "transitions": { "FINISHED": "Wander" } } ] })");
    auto& mover = m.GetGameObject().AddComponent<FakeMover>();
    Vector3 first{0};
    bool moved = false;
    for (int i = 0; i < 300; ++i) {
        rt.Step(0.1);
        // Measured from the Yard variable. The offset is horizontal, so the height stays that of
        // the centre, and the small excess over 3 allows for float rounding.
        Vector3 d = mover.Destination - Vector3(10, 1, -5);
        EXPECT_LE(glm::length(d), 3.0001f);
        EXPECT_EQ(d.y, 0.0f);
        if (i == 0) first = mover.Destination;
        // Remembers whether any later target differed from the first; an action that kept picking
        // one fixed point would fail here.
        moved = moved || mover.Destination != first;
    }
    // Two points in the circle are at most 6 units apart, about 15 steps at 0.4 units each, so 300
    // steps leave ample room for more than three walks.
    EXPECT_GT(mover.Requests, 3) << "arriving finishes the wander and the loop picks a new point";
    EXPECT_TRUE(moved);
}

TEST(FsmNav, WalksWithTheObjectsNavAgent) {
    Runtime rt;
    NavWorld& world = rt.Navigation();  // rt.Step moves its agents
    NavMeshInput ground;
    ground.GroundMin = {-10, -10};
    ground.GroundMax = {10, 10};
    // The mesh has to exist before the agent can walk on it, so a failed build ends the test here.
    ASSERT_TRUE(world.Build(ground));
    rt.Scenes().Register("Test", [](Scene&) {});
    rt.Scenes().LoadScene("Test");
    GameObject& worker = rt.CreateObject("worker");
    NavAgent& agent = worker.AddComponent<NavAgent>();
    auto graph = std::make_shared<const Graph>(Graph::FromText("walk.json", R"({ "start": "Walk",
        "variables": [ {"name": "Spot", "type": "vector", "value": [4, 0, 3]} ],
        "states": [ { "name": "Walk", "actions": [ {"type": "WalkToVariablePosition", "variable": "Spot"} ],
                      "transitions": { "FINISHED": "There" } }, { "name": "There" } ] })",
                                                                ActionRegistry::WithStockActions()));
    StateMachine& m = worker.AddComponent<StateMachine>(graph);
    // The spot is 5 units from the origin. The loop ends on arrival, and the bound of 600 frames,
    // 10 seconds, turns a stuck agent into a failure instead of a hang.
    for (int i = 0; i < 600 && m.CurrentStateName() != "There"; ++i) {
        rt.Step(1.0 / 60);
    }
    EXPECT_EQ(m.CurrentStateName(), "There");
    EXPECT_NEAR(glm::length(agent.GetTransform().Position() - Vector3(4, 0, 3)), 0.0f, 0.2f);
}

TEST_F(FsmTest, SteadyFramesWithTransitionsAllocateNothing) {
    // Rest, Roam and Pause form an endless round. "Poke" is a transition of Rest alone and skips
    // the walk; in the other two states it is ignored.
    StateMachine& m = Make(R"({ "start": "Rest",
        "variables": [ {"name": "Rest", "type": "float", "value": 0.2}, {"name": "Home", "type": "vector"} ],
        "states": [ { "name": "Rest", "actions": [ {"type": "WaitForVariableSeconds", "variable": "Rest"},
                                                   {"type": "SetAnimatorTrigger", "trigger": "Sit"} ],
                      "transitions": { "FINISHED": "Roam", "Poke": "Pause" } },
                    { "name": "Roam", "actions": [ {"type": "Wander", "radius": 2, "center": "Home"} ],
                      "transitions": { "FINISHED": "Pause" } },
                    { "name": "Pause", "actions": [ {"type": "Idle", "seconds": 0.1} ], "transitions": { "FINISHED": "Rest" } } ] })");
    auto& mover = m.GetGameObject().AddComponent<FakeMover>();
    auto& animator = m.GetGameObject().AddComponent<Animator>();
    // This clip has a speed parameter and an event, so playing it brings both into the measured
    // frames.
    animator.AddClip({.Name = "Chop", .Length = 0.5f, .SpeedParameter = "ChopSpeedMultiplier", .Events = {{0.3f, "Hit"}}});
    animator.AddClip({.Name = "Sit"});
    animator.AddTriggerTransition("Sit", "Sit");
    animator.SetFloat("ChopSpeedMultiplier", 1.5f);
    // Two seconds of running first, so that buffers which grow on first use are already large
    // enough when counting starts.
    for (int i = 0; i < 120; ++i) rt.Step(1.0 / 60);  // warm up
    const int walksBefore = mover.Requests;
    Testing::AllocationGuard guard;
    // The guard covers SendEvent and Play as well as the steps, so neither may allocate.
    for (int i = 0; i < 600; ++i) {
        rt.Step(1.0 / 60);
        if (i % 50 == 0) m.SendEvent("Poke");
        if (i % 100 == 0) animator.Play("Chop");
    }
    EXPECT_EQ(guard.Count(), 0u);
    // Without this check a stalled machine would pass with no allocations. A walk within radius 2
    // is at most 4 units, one second, so with the 0.3 s of waiting a full round takes roughly 1.3
    // s at most, and 10 seconds hold more than five.
    EXPECT_GT(mover.Requests, walksBefore + 5) << "the loop kept going round";
}
