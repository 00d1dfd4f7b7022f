/*
 * Checks a tree from its first chop job to the stump and trunk it leaves. The fixture's Open()
 * gives a tree ready to chop, while Open(false) leaves it to the test to load a record. Chops
 * lower the health, and at zero or below the tree pays XP, turns into a stump and puts a trunk
 * into the chopped list; that trunk offers its own job once it has hit the ground. Further tests
 * cover the floating damage numbers and the displays turning to the camera, and two tables check
 * the health display and fall direction rules without a scene.
 */
#include "TreesFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace TreesTest {

TEST_F(TreesFixture, AFreshTreeOffersOneChopJobAtItsFoot) {
    Open();
    EXPECT_TRUE(tree->IsAlive().Value());
    EXPECT_FLOAT_EQ(tree->CurrentHealth.Value(), 10);
    ASSERT_EQ(jobs.AllJobs().size(), 1u);
    const JobPtr& job = jobs.AllJobs()[0];
    EXPECT_EQ(job->Type, JobType::Chop);
    ExpectNear(job->WorldPosition(), treePos);
    EXPECT_EQ(job->Target.Get(), tree);
    EXPECT_EQ(job, tree->ChopJob());
    EXPECT_EQ(tree->Hud()->NameText, "Oak");
    EXPECT_FALSE(tree->Hud()->Shown) << "full health hides the display";

    // The saved record is built from the live tree, so it must carry the same id and the current
    // health.
    Gameplay::Model::Tree data = tree->GetTreeData();
    EXPECT_EQ(data.Id, 7);
    EXPECT_FLOAT_EQ(data.Health, 10);
}

TEST_F(TreesFixture, ChoppingUntilItFallsPaysXpOnceAndLeavesATrunkThatGetsItsJobAfterTheFall) {
    Open();
    const int xpBefore = company.CurrentXp.Value();
    // The worker is two units from the trunk on its -z side, which decides the fall direction
    // checked at the end.
    const Engine::Vector3 worker{5, 0, 3};
    tree->ChopJob()->IsStarted = true;
    // The check for an empty board after the fall covers jobs of every type, so the Chop job has
    // to be gone before then.
    jobs.RemoveJob(tree->ChopJob());  // the worker holds it while chopping

    tree->Chop(4, worker);
    EXPECT_TRUE(tree->IsAlive().Value());
    EXPECT_TRUE(tree->Hud()->Shown);
    EXPECT_EQ(tree->Hud()->HealthText, "6/10");
    EXPECT_FLOAT_EQ(tree->Hud()->HealthSlider, 0.6f);
    EXPECT_EQ(chopped.Count(), 0u);
    EXPECT_EQ(sounds["chop"], 1);

    tree->Chop(4, worker);
    // The second chop leaves 2 and the tree stands; this one takes it to -2 and fells it.
    tree->Chop(4, worker);  // 10 - 12: below zero
    EXPECT_FALSE(tree->IsAlive().Value());
    EXPECT_FLOAT_EQ(tree->GetTreeData().Health, -2) << "health is saved unchanged below zero";
    EXPECT_EQ(company.CurrentXp.Value(), xpBefore + 3);
    EXPECT_FALSE(tree->Hud()->Shown);
    EXPECT_EQ(tree->MeshRenderer->Mesh, &stumpMesh);
    // The tree's own transform sinks with the stump, yet the trunk checked below must still start
    // at treePos, so its place may not be read from the lowered tree.
    EXPECT_FLOAT_EQ(tree->GetTransform().Position().y, -0.5f);
    EXPECT_EQ(sounds["falling"], 1);

    ASSERT_EQ(chopped.Count(), 1u);
    ChoppedTreeView& trunk = *chopped.ChoppedTrees()[0];
    EXPECT_EQ(trunk.OriginalTree(), tree);
    EXPECT_EQ(trunk.MeshFilter()->Mesh, &treeMesh) << "the trunk shows the tree's mesh, not the stump";
    ExpectNear(trunk.GetTransform().Position(), treePos);
    EXPECT_TRUE(jobs.AllJobs().empty()) << "no Truncate job while falling";
    EXPECT_FALSE(trunk.IsAlive().Value());

    // Just past the impact the sound has played but the job is not there yet; it appears within
    // the next 0.1 s. Stepping straight to the later time would miss a job offered too early.
    StepSeconds(ChoppedTreeView::ImpactAtSeconds + 0.02);
    EXPECT_EQ(sounds["impact"], 1);
    EXPECT_TRUE(JobsOf(JobType::Truncate).empty());
    StepSeconds(0.1);
    ASSERT_EQ(JobsOf(JobType::Truncate).size(), 1u);
    EXPECT_TRUE(trunk.IsAlive().Value());
    EXPECT_FLOAT_EQ(trunk.CurrentHealth.Value(), 8);
    EXPECT_EQ(trunk.Hud()->NameText, "Chopped Oak");
    EXPECT_FALSE(trunk.Hud()->Shown);

    // The worker stood at -z: the fall angles are (dx, 0, dz) x 90; the model sank to its final height.
    ExpectNear(trunk.FinalRotation(), {0, 0, 90});
    ExpectNear(trunk.ModelTransform->Position(), {5, 0.4f, 5});
    const JobPtr job = JobsOf(JobType::Truncate)[0];
    // The offset is given in the model's own frame and is rotated before it is added, so the job
    // follows the way the trunk came to lie.
    const Engine::Vector3 expected =
        trunk.ModelTransform->Position() + trunk.ModelTransform->Rotation() * Engine::Vector3(-2, 5, 0);
    ExpectNear(job->WorldPosition(), expected);
    EXPECT_EQ(job->Target.Get(), &trunk);

    // A stray chop on the stump changes nothing.
    tree->Chop(4, worker);
    EXPECT_EQ(company.CurrentXp.Value(), xpBefore + 3);
    EXPECT_EQ(chopped.Count(), 1u);
}

// Zero is the boundary: 10 - 10 leaves no health and counts as felled, just like a value below
// zero.
TEST_F(TreesFixture, AChopToExactlyZeroFellsTheTree) {
    Open();
    tree->Chop(10, {0, 0, 0});
    EXPECT_FALSE(tree->IsAlive().Value());
    EXPECT_FLOAT_EQ(tree->GetTreeData().Health, 0);
    EXPECT_EQ(chopped.Count(), 1u);
}

TEST_F(TreesFixture, KillTreeTakesTheChopJobOffTheBoardOnlyWhenAsked) {
    Open();
    // The tree is felled at full health, without going through Chop. Passing true also clears the
    // Chop job, which the chopping test removes by hand.
    tree->KillTree({0, 0, 0}, true);
    EXPECT_TRUE(JobsOf(JobType::Chop).empty());
    // Compared with 3 itself rather than a difference, so this relies on the company starting with
    // no XP.
    EXPECT_EQ(company.CurrentXp.Value(), 3);
    EXPECT_EQ(chopped.Count(), 1u);
}

TEST_F(TreesFixture, AFelledTreeLoadsAsAStumpWithNoJobAndNoDisplay) {
    Open(false);
    Gameplay::Model::Tree record{7, -1.5f};
    tree->Load(&record);
    EXPECT_FALSE(tree->IsAlive().Value());
    EXPECT_TRUE(jobs.AllJobs().empty());
    EXPECT_EQ(tree->MeshRenderer->Mesh, &stumpMesh);
    EXPECT_FLOAT_EQ(tree->GetTransform().Position().y, -0.5f);
    EXPECT_FALSE(tree->Hud()->Shown);
    EXPECT_FLOAT_EQ(tree->GetTreeData().Health, -1.5f);
    // Felling adds a trunk but loading a felled tree must not, or each load would leave another
    // one lying there.
    EXPECT_EQ(chopped.Count(), 0u);
}

TEST_F(TreesFixture, ADamagedTreeLoadsWithItsHealthAndShowsIt) {
    Open(false);
    Gameplay::Model::Tree record{7, 2.5f};
    tree->Load(&record);
    EXPECT_EQ(JobsOf(JobType::Chop).size(), 1u);
    EXPECT_TRUE(tree->Hud()->Shown);
    EXPECT_EQ(tree->Hud()->HealthText, "2.5/10");
}

TEST_F(TreesFixture, EachChopShowsItsRoundedDamageAboveTheDisplay) {
    Open();
    tree->Chop(3.4f, {0, 0, 0});
    auto labels = rt.Scenes().FindObjectsOfType<Gameplay::UI::WorldText>();
    ASSERT_EQ(labels.size(), 1u);
    // 3.4 rounds to 3 in the label.
    EXPECT_EQ(labels[0]->Label()->Value, "-3");
    ExpectNear(labels[0]->GetTransform().Position(), tree->Hud()->GetTransform().Position() + Engine::Vector3(0, 1, 0));
}

TEST_F(TreesFixture, AHitWhileTheLastNumberStillRisesShowsOneNumberOnly) {
    Open();
    auto shown = [this] {
        int n = 0;
        // Counts labels that are still animating, so one that has finished but still exists adds
        // nothing.
        for (auto* l : rt.Scenes().FindObjectsOfType<Gameplay::UI::WorldText>()) n += l->IsAnimating() ? 1 : 0;
        return n;
    };
    tree->Chop(1, {0, 0, 0});
    StepSeconds(0.8);  // the first label lives longer than this
    tree->Chop(1, {0, 0, 0});
    EXPECT_EQ(shown(), 1);
    // A label the tree let go and the pool gave to someone else is theirs.
    StepSeconds(3);
    // With its animation over, the tree's old label may be handed out again, which is what the
    // next lines rely on.
    ASSERT_EQ(shown(), 0);
    auto& other = rt.Pool().Take(Gameplay::UI::WorldText::MakePrefab(), Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    other.GetComponent<Gameplay::UI::WorldText>()->Animate("+5", Engine::Color{1, 1, 1, 1}, 2.5f, 6);
    tree->Chop(1, {0, 0, 0});
    // The two are the other owner's "+5" and the tree's new number. A count of 1 would mean the
    // tree had stopped a label that was no longer its own.
    EXPECT_EQ(shown(), 2);
}

TEST(TreeViewHudRule, HiddenAtEitherEndOtherwiseCurrentOverStart) {
    struct Case {
        float Health, Start;
        bool Shown;
        const char* Text;
    };
    // The display shows strictly between zero and the start value. Numbers round to the nearest
    // tenth, so 0.8000206 reads 0.8 and 40.25 reads 40.3, but 0.001 is lifted to 0.1 because a
    // standing tree must not read 0.
    const Case cases[] = {{10, 10, false, ""},        {0, 10, false, ""},       {-3, 10, false, ""},
                          {12, 10, false, ""},        {2.5f, 10, true, "2.5/10"}, {1, 3, true, "1/3"},
                          {1234567.f, 2000000, true, "1234567/2000000"},
                          // What chops leave behind reads in tenths, never as float noise or 0.
                          {7.599987f, 40, true, "7.6/40"}, {0.8000206f, 60, true, "0.8/60"},
                          {0.001f, 60, true, "0.1/60"},   {7.55f, 40.25f, true, "7.6/40.3"}};
    for (const Case& c : cases) {
        // Each output starts with a value the case does not expect, so ApplyHealth has to write it
        // for the check to pass.
        bool shown = !c.Shown;
        float slider = -1;
        std::string text;
        TreeViewHud::ApplyHealth(c.Health, c.Start, shown, slider, text);
        EXPECT_EQ(shown, c.Shown) << c.Health << "/" << c.Start;
        // For a hidden display the slider and text are left open; nothing is promised about them.
        if (c.Shown) {
            EXPECT_EQ(text, c.Text);
            EXPECT_FLOAT_EQ(slider, c.Health / c.Start);
        }
    }
}

TEST(FallDirection, PointsAwayFromTheWorkerAndIsFlatForAWorkerOnTheTrunk) {
    struct Case {
        Engine::Vector3 Worker;
        Engine::Vector3 Angles;
    };
    const Engine::Vector3 trunk{5, 0, 5};
    // The angles are the flat unit direction from worker to trunk times 90. From (4, 0, 4) that
    // direction is (0.7071, 0, 0.7071), giving 63.6396 on both axes. A worker on the trunk has no
    // direction, and the result must be zero instead of a division by a zero length.
    const Case cases[] = {{{5, 0, 0}, {0, 0, 90}},
                          {{5, 0, 9}, {0, 0, -90}},
                          {{0, 7, 5}, {90, 0, 0}},  // height plays no part
                          {{4, 0, 4}, {63.6396f, 0, 63.6396f}},
                          {{5, 0, 5}, {0, 0, 0}}};
    for (const Case& c : cases) ExpectNear(ChoppedTreeView::FallAngles(trunk, c.Worker), c.Angles);
}

}  // namespace TreesTest

namespace TreesTest {

TEST_F(TreesFixture, TheDisplaysTurnToTheMainCameraWhileShown) {
    Open();
    auto& camObj = rt.CreateObject("Camera");
    auto& cam = camObj.AddComponent<Engine::Camera>();
    cam.Tag = std::string(Engine::Camera::MainCameraTag);
    camObj.GetTransform().SetEulerAngles({40, 20, 0});
    const Engine::Quaternion want = camObj.GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means both face the same way.
    auto faces = [&](Engine::Component& hud) { return std::abs(glm::dot(hud.GetTransform().Rotation(), want)); };
    tree->Chop(1, {5, 0, 3});  // a display shows while its health is partly gone
    rt.Step(1.0 / 60);  // a missing camera is looked up again first
    rt.Step(1.0 / 60);
    EXPECT_NEAR(faces(*tree->Hud()), 1.0f, 1e-4f);

    ChoppedTreeView& trunk = Fell({5, 0, 3});
    // A trunk at full health hides its display, so it is cut once to bring the display up.
    trunk.Truncate(1);
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_NEAR(faces(*trunk.Hud()), 1.0f, 1e-4f);
}

}  // namespace TreesTest
