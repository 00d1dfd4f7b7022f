/*
 * Follows a felled trunk from its fall to the log it becomes. A trunk on the ground offers a
 * Truncate job; cuts lower its health, and at zero it goes back to the pool and a log with a Carry
 * job takes its place. Other tests save a trunk, even in mid-fall, and load the record into a
 * pooled object. Trunks are reused, so the tests also check that nothing from an earlier life acts
 * on the next one.
 */
#include "TreesFixture.h"

#include "engine/reactive/AllocationCounter.h"

namespace TreesTest {

TEST_F(TreesFixture, CuttingATrunkToZeroReplacesItWithALogThatOffersACarryJob) {
    Open();
    ChoppedTreeView& trunk = Fell({5, 0, 3});
    JobPtr truncateJob = trunk.TruncateJob();
    jobs.RemoveJob(truncateJob);  // the cutting worker holds it

    trunk.Truncate(3);
    // A trunk starts with 8 health, so a cut of 3 leaves 5 and makes no log yet.
    EXPECT_TRUE(trunk.IsAlive().Value());
    EXPECT_TRUE(trunk.Hud()->Shown);
    EXPECT_EQ(trunk.Hud()->HealthText, "5/8");
    EXPECT_EQ(truncated.Count(), 0u);

    // Read before the last cut, because that cut gives the trunk back to the pool and only the log
    // is left to compare.
    const Engine::Vector3 modelPos = trunk.ModelTransform->Position();
    const Engine::Quaternion modelRot = trunk.ModelTransform->Rotation();
    TruncatedTreeView& log = Cut(trunk);
    EXPECT_FALSE(chopped.Contains(&trunk));
    EXPECT_FALSE(trunk.GetGameObject().IsActiveSelf()) << "the trunk went back to the pool";
    EXPECT_TRUE(rt.Pool().IsPooled(trunk.GetGameObject()));

    EXPECT_EQ(log.OriginalTree(), tree);
    EXPECT_EQ(log.LogValue(), 3);
    EXPECT_FALSE(log.IsCarried);
    ExpectNear(log.GetTransform().Position(), modelPos);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(log.GetTransform().Rotation(), modelRot)), 1.0f, 1e-4f) << "the model's rotation";

    EXPECT_TRUE(JobsOf(JobType::Truncate).empty());
    ASSERT_EQ(JobsOf(JobType::Carry).size(), 1u);
    const JobPtr carry = JobsOf(JobType::Carry)[0];
    EXPECT_EQ(carry->Target.Get(), &log);
    ExpectNear(carry->WorldPosition(), modelPos);
    EXPECT_EQ(sounds["chop"], 1 + 2);
}

TEST_F(TreesFixture, FinishTruncatingTakesTheJobOffOnlyWhenAsked) {
    Open();
    ChoppedTreeView& trunk = Fell({5, 0, 3});
    // No worker has taken the job here, so it is still listed and the call has to remove it; the
    // new log's Carry job is listed all the same.
    trunk.FinishTruncating(true);
    EXPECT_TRUE(JobsOf(JobType::Truncate).empty());
    EXPECT_EQ(JobsOf(JobType::Carry).size(), 1u);
}

TEST_F(TreesFixture, ACutTrunkTakesNoFurtherCutsAndMakesOneLog) {
    Open();
    ChoppedTreeView& trunk = Fell({5, 0, 3});
    // 20 is more than the 8 health there is and finishes the trunk at once; the second cut reaches
    // a trunk that is already replaced and must not make another log or job.
    trunk.Truncate(20);
    trunk.Truncate(20);
    EXPECT_EQ(truncated.Count(), 1u);
    EXPECT_EQ(JobsOf(JobType::Carry).size(), 1u);
}

TEST_F(TreesFixture, ATrunkRecordRoundTripsThroughLoadSaved) {
    // Set before Open, so that the tree and its trunk stand turned and the saved rotation is not
    // just zero.
    treeYaw = 30;
    Open();
    ChoppedTreeView& trunk = Fell({2, 0, 1});
    trunk.Truncate(2.5f);
    const Gameplay::Model::ChoppedTree saved = trunk.GetData();
    EXPECT_EQ(saved.OriginalTreeId, 7);
    EXPECT_FLOAT_EQ(saved.Health, 5.5f);
    ExpectNear(saved.Position.ToVector3(), treePos);
    EXPECT_NEAR(saved.Rotation.y, 30, 1e-3);
    // The model's place is saved relative to the trunk, separately from the trunk's own position
    // and rotation.
    ExpectNear(saved.ModelPosition.ToVector3(), {0, 0.4f, 0});
    ExpectNear(saved.ModelRotation.ToVector3(), ChoppedTreeView::FallAngles(treePos, {2, 0, 1}));

    // Taken at the origin without rotation, so the right pose can come only from the record. The
    // first trunk is still in use, which is why the pool must give another object.
    auto& obj = rt.Pool().Take(tree->ChoppedTreeTemplate, Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    auto& restored = *obj.GetComponent<ChoppedTreeView>();
    ASSERT_NE(&restored, &trunk);
    restored.LoadSaved(saved, *tree);
    EXPECT_TRUE(chopped.Contains(&restored));
    EXPECT_TRUE(restored.IsAlive().Value());
    // The full health is not the saved 5.5 but again 8, so the display reads 5.5/8 and not
    // 5.5/5.5.
    EXPECT_FLOAT_EQ(restored.StartHealth, 8);
    EXPECT_EQ(restored.Hud()->HealthText, "5.5/8");
    // One job for the first trunk, which is still there, and one for the restored trunk.
    EXPECT_EQ(JobsOf(JobType::Truncate).size(), 2u);

    const Gameplay::Model::ChoppedTree again = restored.GetData();
    EXPECT_EQ(again.OriginalTreeId, saved.OriginalTreeId);
    EXPECT_FLOAT_EQ(again.Health, saved.Health);
    ExpectNear(again.Position.ToVector3(), saved.Position.ToVector3());
    ExpectNear(again.Rotation.ToVector3(), saved.Rotation.ToVector3());
    ExpectNear(again.ModelPosition.ToVector3(), saved.ModelPosition.ToVector3());
    ExpectNear(again.ModelRotation.ToVector3(), saved.ModelRotation.ToVector3());
    ExpectNear(restored.ModelTransform->LocalPosition(), saved.ModelPosition.ToVector3());
    ExpectNear(restored.ModelTransform->LocalEulerAngles(), saved.ModelRotation.ToVector3());
}

TEST_F(TreesFixture, ATrunkSavedWhileFallingComesBackFullyFallenWithItsJob) {
    Open();
    ChoppedTreeView& falling = Fell({5, 0, 3}, false);
    StepSeconds(0.5);
    ASSERT_TRUE(falling.IsFalling());
    // Taken in mid-fall, the record already holds the final pose and full health, so loading never
    // has to continue a fall.
    const Gameplay::Model::ChoppedTree saved = falling.GetData();
    ExpectNear(saved.ModelPosition.ToVector3(), {0, 0.4f, 0});
    ExpectNear(saved.ModelRotation.ToVector3(), {0, 0, 90});
    EXPECT_FLOAT_EQ(saved.Health, 8);

    // The scene closes mid-fall; the next opening takes the same pooled trunk again.
    rt.Pool().Release(falling.GetGameObject());
    // Both lists start empty again, so the single job counted below can come only from the
    // restored trunk.
    chopped.Init();
    jobs.Init();
    auto& obj = rt.Pool().Take(tree->ChoppedTreeTemplate, Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    auto& restored = *obj.GetComponent<ChoppedTreeView>();
    restored.LoadSaved(saved, *tree);
    EXPECT_FALSE(restored.IsFalling());
    ExpectNear(restored.ModelTransform->LocalPosition(), {0, 0.4f, 0});
    ExpectNear(restored.ModelTransform->LocalEulerAngles(), {0, 0, 90});
    EXPECT_EQ(JobsOf(JobType::Truncate).size(), 1u);

    // This object was released in mid-fall; if that fall went on, it would move the model or
    // register a second job during these seconds.
    StepSeconds(3);
    EXPECT_EQ(JobsOf(JobType::Truncate).size(), 1u) << "the interrupted fall registers nothing later";
    ExpectNear(restored.ModelTransform->LocalPosition(), {0, 0.4f, 0});
}

TEST_F(TreesFixture, TheTrunkDisplaySitsAtTheMiddleOfTheFallenTrunk) {
    Open();
    ChoppedTreeView& trunk = Fell({5, 0, 3});
    // The trunk is 6 long, so its middle lies 3 along the model's up axis, which points along the
    // ground after the fall; the display sits 0.5 above that.
    const Engine::Vector3 expected = trunk.GetTransform().Position() +
                                     trunk.ModelTransform->Rotation() * Engine::Vector3(0, 1, 0) * 6.0f * 0.5f +
                                     Engine::Vector3(0, 0.5f, 0);
    ExpectNear(trunk.Hud()->GetTransform().Position(), expected);
}

// A pooled trunk keeps its health subscriptions over its lives. What a fall still allocates
// is the new Truncate job: a worker may hold on to the last one.
TEST_F(TreesFixture, ATrunkFallingAgainFromThePoolAllocatesNothing) {
    Open();
    ChoppedTreeView& trunk = Fell({5, 0, 3});
    Engine::GameObject& obj = trunk.GetGameObject();
    // Checks are gathered and made outside the counted life.
    bool sameObject = true, aliveWhileFalling = false, falling = true;
    auto fallAgain = [&] {
        // The job and the trunk leave their lists before the release, so the next life starts as a
        // new one and is not listed twice.
        jobs.RemoveJob(trunk.TruncateJob());
        chopped.Remove(&trunk);
        rt.Pool().Release(obj);
        Engine::GameObject& again =
            rt.Pool().Take(tree->ChoppedTreeTemplate, treePos, Engine::Quaternion(1, 0, 0, 0));
        sameObject = sameObject && &again == &obj;
        trunk.InitFromTree(*tree, {5, 0, 3});
        // Stopping 1 s into the fall shows the trunk while it is still falling; the second wait
        // goes 0.1 s past the end, so that it surely lies down.
        StepSeconds(1);
        falling = falling && trunk.IsFalling();
        aliveWhileFalling = aliveWhileFalling || trunk.IsAlive().Value();
        StepSeconds(ChoppedTreeView::FallSeconds - 1 + 0.1);
    };
    // One uncounted round first, so that storage which grows once and is then kept does not show
    // up in the measured round.
    fallAgain();
    size_t allocations = 0;
    {
        Engine::Testing::AllocationGuard guard;
        fallAgain();
        allocations = guard.Count();
    }
    ASSERT_TRUE(sameObject);
    EXPECT_TRUE(falling);
    EXPECT_FALSE(aliveWhileFalling) << "not alive before it lies on the ground";
    EXPECT_EQ(allocations, 0u) << "its job of the last life is reused";
    EXPECT_TRUE(trunk.IsAlive().Value());
    EXPECT_EQ(JobsOf(JobType::Truncate).size(), 1u);
    // After three lives a cut must still lower the health only once, from 8 to 5, and update the
    // display.
    trunk.Truncate(3);
    EXPECT_TRUE(trunk.IsAlive().Value());
    EXPECT_EQ(trunk.Hud()->HealthText, "5/8");
    EXPECT_EQ(trunk.Hud()->NameText, "Chopped Oak");
    // Health is set directly, without Truncate, so the alive flag and the display can change only
    // through the subscriptions kept since the first life.
    trunk.CurrentHealth.SetValue(0);
    EXPECT_FALSE(trunk.IsAlive().Value());
    EXPECT_FALSE(trunk.Hud()->Shown);
}

}  // namespace TreesTest
