/*
 * Provides the small world the tree tests run in, and helpers that carry a tree through its
 * stages. Open builds the level and sets the tree pointer, so it has to run before Fell, and Fell
 * supplies the trunk that Cut turns into a log. The prefabs made in OakSettings are wired to the
 * fixture's own job board, lists and sound counters, which lets a test observe what the views do.
 * Time moves only when a helper or a test steps the runtime, at 60 frames a second.
 */
#pragma once
#include "engine/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/ChoppedTreeViewHud.h"
#include "game/gameplay/view/trees/TreePrefabs.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TreeViewHud.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/variables/BoolVariable.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace TreesTest {

using namespace Gameplay::View::Trees;
using Gameplay::Systems::Jobs::JobPtr;
using Gameplay::Systems::Jobs::JobType;

inline void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// One sub-level scene with one oak at (5, 0, 5), the job board, the lists and the company.
struct TreesFixture : ::testing::Test {
    // Has to stay ahead of the reference members, because members are initialised in declaration
    // order and those call into its asset registry.
    Engine::Runtime rt;
    Korvel::Variables::BoolVariable& gate = rt.Assets().Create<Korvel::Variables::BoolVariable>("CanSendAnalytics");
    Game::Src::Analytics::StackedAnalyticsEvent& levelUp =
        rt.Assets().Create<Game::Src::Analytics::StackedAnalyticsEvent>("CompanyLevelUpAnalyticsEvent");
    Gameplay::Model::CompanyModel& company = rt.Assets().Create<Gameplay::Model::CompanyModel>("CompanyModel");
    Gameplay::Systems::Jobs::JobSystem& jobs = rt.Assets().Create<Gameplay::Systems::Jobs::JobSystem>("JobSystem");
    Gameplay::Model::ChoppedTreesList& chopped = rt.Assets().Create<Gameplay::Model::ChoppedTreesList>("Chopped");
    Gameplay::Model::TruncatedTreesList& truncated =
        rt.Assets().Create<Gameplay::Model::TruncatedTreesList>("Truncated");
    Engine::Mesh& treeMesh = rt.Assets().Create<Engine::Mesh>("OakMesh");
    Engine::Mesh& stumpMesh = rt.Assets().Create<Engine::Mesh>("OakStump");
    Engine::Mesh& logMesh = rt.Assets().Create<Engine::Mesh>("OakLog");

    // Plays by sound name. Reading a name that was never played gives 0, since the map creates the
    // missing entry with that value.
    std::map<std::string, int> sounds;
    // Position and yaw are read while the scene is being built, so a test that wants other values
    // must set them before Open.
    Engine::Vector3 treePos{5, 0, 5};
    float treeYaw = 0;
    // Null until Open has loaded the scene.
    TreeView* tree = nullptr;

    // The handler keeps its own copy of the name but points back to the fixture, so it must not be
    // called after the fixture is gone.
    TreeSound Count(const std::string& name) {
        return [this, name](const Engine::Vector3&) { ++sounds[name]; };
    }

    TreeView::Settings OakSettings() {
        TreeView::Settings s;
        s.Name = "Oak";
        s.Height = 6;
        s.LogValue = 3;
        s.StartHealth = 10;
        s.ChoppedTreeHealth = 8;
        s.StumpMesh = &stumpMesh;
        s.StumpOffset = 0.5f;
        s.FinalPositionYOffset = 0.4f;
        // A straight line from 0 to 1, so the fall progresses evenly and the curve adds no shape
        // of its own.
        s.FallAnimationCurve = Engine::AnimationCurve({{0, 0}, {1, 1}});
        s.ChoppedTreeTemplate = TreePrefabs::MakeChoppedTree(
            {"ChoppedTree", 0.5f, Gameplay::UI::WorldText::MakePrefab(), Count("chop"), Count("falling"),
             Count("impact"), &jobs, &chopped});
        s.TruncatedTreeTemplate = TreePrefabs::MakeTruncatedTree({"OakLog", &logMesh, nullptr, &jobs, &truncated});
        s.WorldTextTemplate = Gameplay::UI::WorldText::MakePrefab();
        // The tree and its trunk both count under the same name, so the chop counter is the sum of
        // the two.
        s.ChopSound = Count("chop");
        s.Id = 7;
        s.JobSystem = &jobs;
        s.CompanyModel = &company;
        return s;
    }

    // Builds the scene; `load` calls Load with no record, as a fresh sub-level does.
    void Open(bool load = true) {
        company.Configure({}, {}, {}, {}, 10, &levelUp);
        // The tree pointer is assigned inside this callback, so Load can be called on it only
        // after LoadScene.
        rt.Scenes().Register("Level", [this](Engine::Scene& scene) {
            auto& obj = scene.CreateObject("Oak");
            obj.GetTransform().SetPosition(treePos);
            obj.GetTransform().SetEulerAngles({0, treeYaw, 0});
            tree = &TreePrefabs::BuildStandingTree(obj, OakSettings(), {&treeMesh, nullptr, -1});
        });
        rt.Scenes().LoadScene("Level");
        if (load) tree->Load(nullptr);
        // This frame runs with or without a load. After Open(false) a test therefore loads its
        // record into a tree that has already lived for one frame.
        rt.Step(1.0 / 60);
    }

    void StepSeconds(double seconds) {
        // Rounds to the nearest whole frame: 0.1 s becomes 6 steps and 0.8 s becomes 48. Anything
        // under half a frame steps nothing.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) rt.Step(1.0 / 60);
    }

    // The result is a separate vector, so it does not change when jobs are later added to or taken
    // off the board.
    std::vector<JobPtr> JobsOf(JobType type) const {
        std::vector<JobPtr> out;
        for (auto& j : jobs.AllJobs())
            if (j->Type == type) out.push_back(j);
        return out;
    }

    // Chops the tree down from a worker at `from` and lets the trunk finish falling.
    ChoppedTreeView& Fell(const Engine::Vector3& from, bool waitForFall = true) {
        // Uses whatever health is left, so the tree ends at exactly zero even if it was damaged
        // before.
        tree->Chop(tree->CurrentHealth.Value(), from);
        EXPECT_EQ(chopped.Count(), 1u);
        ChoppedTreeView& trunk = *chopped.ChoppedTrees().back();
        // Waits slightly longer than the fall itself. Pass false to get the trunk while it is
        // still falling.
        if (waitForFall) StepSeconds(ChoppedTreeView::FallSeconds + 0.1);
        return trunk;
    }

    TruncatedTreeView& Cut(ChoppedTreeView& trunk) {
        // Takes all the remaining health in one cut. The check below expects this to be the only
        // log in the list.
        trunk.Truncate(trunk.CurrentHealth.Value());
        EXPECT_EQ(truncated.Count(), 1u);
        return *truncated.TruncatedTrees().back();
    }
};

}  // namespace TreesTest
