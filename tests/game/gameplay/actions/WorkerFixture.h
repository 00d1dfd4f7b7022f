/*
 * Builds the world that worker tests run in: named data assets, an action registry with the worker
 * actions, and workers driven by small state graphs written as JSON text. A test opens a level,
 * puts a graph together from State texts and passes it to Spawn, which fills a setup from the
 * fixture's own members, takes a worker from the pool, gives it its record and steps one frame. Go
 * then sends the event that leaves "Ready", and StateOf tells where the worker ended up. Setups
 * keep raw pointers to the fixture's assets and counters, so workers must not outlive the fixture.
 * Storages join through AddStorage, which extends the shared drop point list.
 */
#pragma once
#include "../trees/TreesFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/actions/WorkerActions.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/Lumberjack.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/gameplay/view/lumberjacks/LumberjackPrefab.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WorkerTest {

using Gameplay::Systems::Jobs::Job;
using Gameplay::Systems::Jobs::JobPtr;
using Gameplay::Systems::Jobs::JobType;
using Gameplay::View::DropSpaces::LogPile;
using Gameplay::View::DropSpaces::LogStorage;
using Gameplay::View::Lumberjacks::LumberjackView;
using TreesTest::ExpectNear;

// Records every take of a pooled instance (each take re-enables it).
struct TakeCounter : Engine::Component {
    explicit TakeCounter(std::vector<Engine::GameObject*>* taken) : Taken(taken) {}
    // Not owned: the vector has to outlive the pooled instances that carry this component, because
    // they write to it whenever they are enabled.
    std::vector<Engine::GameObject*>* Taken;

protected:
    // A reused instance is pushed again, so the size of the vector is the number of takes and not
    // of distinct objects.
    void OnEnable() override { Taken->push_back(&GetGameObject()); }
};

// Wraps a prefab under its own name: the inner build runs first, if there is one, and then the
// counter is added. The inner prefab is captured by value, so the caller's copy may go away, but
// the vector is captured as a pointer.
inline Engine::Prefab Counted(Engine::Prefab inner, std::vector<Engine::GameObject*>* taken) {
    return Engine::Prefab{inner.Name, [inner, taken](Engine::GameObject& obj) {
                              if (inner.Build) inner.Build(obj);
                              obj.AddComponent<TakeCounter>(taken);
                          }};
}

// The oak scene of the trees' fixture plus what workers need: the lists, the experience table
// (10, 20, 30... per level), four attribute curves, one look, boosters and a 1 s processing time
// for storages. Workers run small graphs: they wait in "Ready" until sent "Go".
struct WorkerFixture : TreesTest::TreesFixture {
    // These members initialise in declaration order, after the base class has built `rt`. Anything
    // used by a later initialiser has to stay above it.
    Gameplay::Model::DropPointsList& dropPoints = rt.Assets().Create<Gameplay::Model::DropPointsList>("DropPointsList");
    Gameplay::Systems::Jobs::JobsList& waiting = rt.Assets().Create<Gameplay::Systems::Jobs::JobsList>("WaitingJobs");
    Gameplay::Systems::Jobs::JobsList& inProgress =
        rt.Assets().Create<Gameplay::Systems::Jobs::JobsList>("InProgressJobs");
    Data::ExperienceData& experience = rt.Assets().Create<Data::ExperienceData>("ExperienceData");
    Data::AttributeData& chopPower = Curve("ChopPowerData", 3, 1);
    Data::AttributeData& chopSpeed = Curve("ChopSpeedData", 0.5050505f, 0.25f);
    Data::AttributeData& walkSpeed = Curve("WalkSpeedData", 3, 0.5f);
    Data::AttributeData& carrySpeed = Curve("CarrySpeedData", 2, 0.25f);
    Data::LumberjackVisualData& look = rt.Assets().Create<Data::LumberjackVisualData>("Look0");
    Data::LumberjackVisualsList& visuals = rt.Assets().Create<Data::LumberjackVisualsList>("LumberjackVisualsList");
    Gameplay::Model::BoostersModel& boosters = rt.Assets().Create<Gameplay::Model::BoostersModel>("BoostersModel");
    Services::CompanyAttributes::DoubleCompanyAttribute& processing =
        rt.Assets().Create<Services::CompanyAttributes::DoubleCompanyAttribute>("ProcessingTime");
    // Declared below the assets so that they already exist in the store when the worker actions
    // are registered with it.
    Engine::Fsm::ActionRegistry registry = MakeRegistry();

    std::vector<Engine::GameObject*> xpTexts;
    std::vector<Engine::GameObject*> levelUps;
    int detailWindows = 0;

    WorkerFixture() {
        std::vector<int> xp;
        // Thirty entries, from 10 for the first level up to 300 for the thirtieth.
        for (int level = 1; level <= 30; ++level) xp.push_back(10 * level);
        experience.SetExperiencePerLevel(xp);
        look.Id = 0;
        // The look gets its id before it goes into the list, and the list is filled before it is
        // enabled. Only the first of the five groups has an entry.
        visuals.SetVisuals({&look}, {}, {}, {}, {});
        visuals.Enable();
        processing.SetEffects({1.0});
    }

    // Called from member initialisers, before the constructor's body runs, so it may only rely on
    // the base class and on members declared above the curves. The returned reference points at
    // the asset in the store.
    Data::AttributeData& Curve(const char* name, float base, float perLevel) {
        auto& c = rt.Assets().Create<Data::AttributeData>(name);
        c.EffectBase = base;
        c.EffectPerLevel = perLevel;
        return c;
    }

    Engine::Fsm::ActionRegistry MakeRegistry() {
        Engine::Fsm::ActionRegistry r = Engine::Fsm::ActionRegistry::WithStockActions();
        Gameplay::Actions::RegisterWorkerActions(r, rt.Assets());
        return r;
    }

    // An empty sub-level for tests that need no tree.
    void OpenEmpty() {
        // Registering comes first, since the scene is loaded by that name; the empty builder
        // leaves it without objects.
        rt.Scenes().Register("Yard", [](Engine::Scene&) {});
        rt.Scenes().LoadScene("Yard");
    }

    // A state running `action`; it finishes into `finished` and every worker event leads to
    // an empty state of the event's name.
    static std::string State(const std::string& name, const std::string& action, const std::string& finished = "Done") {
        // The pieces are glued together without escaping. `action` must be valid JSON for the
        // inside of an array: one object, several separated by commas, or nothing for a state
        // without actions.
        return R"({"name": ")" + name + R"(", "actions": [)" + action + R"(], "transitions": {"FINISHED": ")" +
               finished +
               R"(", "Chop": "Chop", "Truncate": "Truncate", "Carry": "Carry", "Command": "Command",
                 "Wander": "Wander", "NoJob": "NoJob"}})";
    }

    // "Ready" waits for "Go", which leads to the first of `states`.
    std::shared_ptr<const Engine::Fsm::Graph> Graph(const std::vector<std::string>& states, const std::string& first = "Act") {
        // The event "Go" leads to the state named by `first`, whatever the order of `states`. With
        // the default, the caller has to supply a state called "Act".
        std::string text = R"({"start": "Ready",
          "variables": [{"name": "JobPosition", "type": "vector", "value": [0, 0, 0]},
                        {"name": "Destination", "type": "vector", "value": [0, 0, 0]},
                        {"name": "Animator", "type": "object"},
                        {"name": "AnimationEventListener", "type": "object"},
                        {"name": "WaitFallTreeTime", "type": "float", "value": 3}],
          "states": [{"name": "Ready", "transitions": {"Go": ")" +
                           first + R"("}})";
        // "Ready" already stands in the array, so a comma goes before each added state.
        for (const auto& s : states) text += ",\n" + s;
        // Adds an empty state for each of these names that the caller did not define, so that the
        // transitions written by State have a target. The check is a plain text search for
        // {"name": "Carry" and the like, so a caller's state must start with exactly that spacing
        // or it would be added twice. Passing a "Carry" state, for example, keeps it and adds the
        // other six.
        for (const char* end : {"Done", "Chop", "Truncate", "Carry", "Command", "Wander", "NoJob"})
            if (text.find(std::string(R"({"name": ")") + end + "\"") == std::string::npos)
                text += std::string(R"(, {"name": ")") + end + R"("})";
        text += "]}";
        return std::make_shared<const Engine::Fsm::Graph>(Engine::Fsm::Graph::FromText("worker-test.json", text, registry));
    }
    // With no states passed in, "Go" leads straight to the empty "Done".
    std::shared_ptr<const Engine::Fsm::Graph> Idle() { return Graph({}, "Done"); }

    const ::UI::Styles::JobIconsList* jobIcons = nullptr;  // the HUD's icons, none unless a test sets them

    // The text and effect templates are wrapped by Counted, so a test reads from `xpTexts` and
    // `levelUps` how often they were shown. The rest are pointers to the fixture's assets, which a
    // test may still change after the worker exists.
    LumberjackView::Setup BaseSetup(std::shared_ptr<const Engine::Fsm::Graph> graph) {
        LumberjackView::Setup s;
        s.Graph = std::move(graph);
        s.WorldTextTemplate = Counted(Gameplay::UI::WorldText::MakePrefab("XpText"), &xpTexts);
        s.LevelUpEffect = Counted(Gameplay::UI::ParticleEffect::MakePrefab("LevelUpEffect", 1.0f), &levelUps);
        s.ExperienceData = &experience;
        s.JobIcons = jobIcons;
        s.VisualsList = &visuals;
        s.CompanyModel = &company;
        s.BoostersModel = &boosters;
        s.ChopPowerData = &chopPower;
        s.ChopSpeedData = &chopSpeed;
        s.WalkSpeedData = &walkSpeed;
        s.CarrySpeedData = &carrySpeed;
        s.CharacterTemplates[""] = Gameplay::View::Lumberjacks::LumberjackCharacterView::MakePrefab();
        // Counts the requests instead of opening a window, which lets tests run without any
        // interface.
        s.OpenDetailWindow = [this](LumberjackView&) { ++detailWindows; };
        return s;
    }

    static Gameplay::Model::LumberjackData Record(JobType jobs = JobType::Chop | JobType::Carry) {
        Gameplay::Model::LumberjackData d;
        d.Name = "Bo";
        d.Level = 1;
        d.AssignedJobs = jobs;
        return d;
    }

    // A worker from the pool at `at`, Init'ed and one frame on (its machine sits in "Ready").
    LumberjackView& Spawn(std::shared_ptr<const Engine::Fsm::Graph> graph, const Engine::Vector3& at = {0, 0, 0},
                          const Gameplay::Model::LumberjackData& record = Record(),
                          const std::function<void(LumberjackView::Setup&)>& edit = {}) {
        // `edit` runs after the defaults and before the prefab is made, so it can replace any part
        // of the setup.
        LumberjackView::Setup s = BaseSetup(std::move(graph));
        if (edit) edit(s);
        Engine::Prefab prefab = Gameplay::View::Lumberjacks::MakeLumberjackPrefab(std::move(s));
        // The suffixes run 1, 2, 3 and so on, so two spawns differ in prefab name even when they
        // are given the same graph.
        prefab.Name += std::to_string(++_spawned);  // one graph per instance
        Engine::GameObject& obj = rt.Pool().Take(prefab, at, Engine::Quaternion(1, 0, 0, 0));
        auto* view = obj.GetComponent<LumberjackView>();
        view->Init(std::make_shared<Gameplay::Model::Lumberjack>(record));
        rt.Step(1.0 / 60);
        return *view;
    }

    static std::string StateOf(LumberjackView& view) { return std::string(view.Fsm()->CurrentStateName()); }
    void Go(LumberjackView& view) {
        // The step after the event gives the state it leads to a frame to run before the test
        // looks at the result.
        view.Fsm()->SendEvent("Go");
        rt.Step(1.0 / 60);
    }

    // A log pile of `capacity` with hand-over points at the given world positions.
    LogPile& AddStorage(const Engine::Vector3& at, const std::vector<Engine::Vector3>& points, int capacity = 20) {
        Engine::GameObject& obj = rt.CreateObject("Pile" + std::to_string(dropPoints.DropPoints().size()));
        // The pile is placed before its points exist. Moving it afterwards would carry the child
        // points away from the world positions they were given.
        obj.GetTransform().SetPosition(at);
        LogStorage::Setup s;
        s.LogProcessingTime = &processing;
        for (const auto& p : points) {
            Engine::GameObject& point = rt.CreateObject("DropPoint", nullptr, &obj.GetTransform());
            point.GetTransform().SetPosition(p);
            s.DropPoints.push_back(&point.GetTransform());
        }
        auto& pile = obj.AddComponent<LogPile>(std::move(s), std::vector<LogPile::Stage>{});
        pile.LogsCapacity.SetValue(capacity);
        // Works on a copy of the list and hands the whole of it back through Init, so piles added
        // earlier stay in. The count also names the piles: "Pile0", "Pile1".
        auto list = dropPoints.DropPoints();
        list.push_back(&pile);
        dropPoints.Init(list);
        return pile;
    }

    // A log of the oak lying on the ground with its Carry job on the board.
    Gameplay::View::Trees::TruncatedTreeView& LyingLog() {
        Open();
        // Nobody works these jobs here, so the Chop job and later the Truncate job are taken off
        // the board by hand. Left there, a worker allowed to do them could choose them instead of
        // the Carry job.
        jobs.RemoveJob(tree->ChopJob());
        auto& trunk = Fell({5, 0, 3});
        jobs.RemoveJob(trunk.TruncateJob());
        return Cut(trunk);
    }

private:
    int _spawned = 0;
};

}  // namespace WorkerTest
