#include "TreesFixture.h"

namespace TreesTest {

TEST_F(TreesFixture, ALogRecordRoundTripsThroughLoadSavedWithACarryJobThere) {
    Open();
    Gameplay::Model::TruncatedTree record;
    // Matches the id the fixture gives its oak, the tree passed to LoadSaved below.
    record.OriginalTreeId = 7;
    record.Position = Engine::Vector3(3, 0.2f, -4);
    record.Rotation = Engine::Vector3(10, 45, 80);

    // The log is taken at the origin with no rotation, so the values checked later can only come
    // from the record.
    auto& obj = rt.Pool().Take(tree->TruncatedTreeTemplate, Engine::Vector3(0), Engine::Quaternion(1, 0, 0, 0));
    auto& log = *obj.GetComponent<TruncatedTreeView>();
    log.LoadSaved(record, *tree);
    EXPECT_TRUE(truncated.Contains(&log));
    EXPECT_EQ(log.OriginalTree(), tree);
    ExpectNear(log.GetTransform().Position(), {3, 0.2f, -4});

    const auto carry = JobsOf(JobType::Carry);
    ASSERT_EQ(carry.size(), 1u);
    ExpectNear(carry[0]->WorldPosition(), {3, 0.2f, -4});
    EXPECT_EQ(carry[0]->Target.Get(), &log);

    const Gameplay::Model::TruncatedTree again = log.GetData();
    EXPECT_EQ(again.OriginalTreeId, 7);
    ExpectNear(again.Position.ToVector3(), record.Position.ToVector3());
    ExpectNear(again.Rotation.ToVector3(), record.Rotation.ToVector3());
}

TEST_F(TreesFixture, ACarriedLogIsSavedAtItsDropPoint) {
    Open();
    TruncatedTreeView& log = Cut(Fell({5, 0, 3}));
    auto& carrier = rt.CreateObject("Worker");
    carrier.GetTransform().SetPosition({10, 0, 0});
    carrier.GetTransform().SetEulerAngles({0, 90, 0});
    auto& hold = rt.CreateObject("LogAttachPoint", nullptr, &carrier.GetTransform());
    hold.GetTransform().SetLocalPosition({0, 1.5f, 0.8f});
    // The log takes no world position along and its local offset is zeroed, so it sits exactly on
    // the hold.
    log.GetTransform().SetParent(&hold.GetTransform(), false);
    log.GetTransform().SetLocalPosition(Engine::Vector3(0));
    log.IsCarried = true;

    // The hold is at (10.8, 1.5, 0); minus its place in the worker's frame, plus the lift.
    ExpectNear(log.GetData().Position.ToVector3(), {10.8f, 0.3f, -0.8f});
    // The hold's local place (0, 1.5, 0.8) is subtracted unturned from its world place: (10.8,
    // 1.5, 0) becomes (10.8, 0, -0.8), and a lift of 0.3 gives the result. GetData must agree with
    // this for a carried log.
    ExpectNear(TruncatedTreeView::DropPoint(log.GetTransform().Position(), carrier.GetTransform(), hold.GetTransform()),
               {10.8f, 0.3f, -0.8f});

    // Dropping ends the carry and also takes the log off the shared list.
    log.Dropped();
    EXPECT_FALSE(log.IsCarried);
    EXPECT_EQ(log.CarriedBy, nullptr);
    EXPECT_FALSE(truncated.Contains(&log));
}

// A trunk or log lives on in the pool after its tree went with the sub-level (a carried log
// handed back as the crew leaves): it no longer points at the tree, and is worth nothing.
TEST_F(TreesFixture, ATreePartOutlivingItsTreeNoLongerPointsAtIt) {
    Open();
    ChoppedTreeView& trunk = Fell(tree->GetTransform().Position() + Engine::Vector3(1, 0, 0));
    TruncatedTreeView& log = Cut(trunk);
    ASSERT_EQ(log.OriginalTree(), tree);
    EXPECT_EQ(log.LogValue(), 3);
    rt.Destroy(tree->GetGameObject());
    rt.Step(1.0 / 60);
    EXPECT_EQ(log.OriginalTree(), nullptr);
    EXPECT_EQ(log.LogValue(), 0);
    EXPECT_EQ(trunk.OriginalTree(), nullptr);
}

}  // namespace TreesTest
