/*
 * Runs the first real sub-level in a full Runtime whose files go to a temporary folder. The
 * fixture loads the content and both scenes, lets one second pass and then stops the workers, so
 * the tests can fell trees, move logs and hand out jobs themselves by the same calls the game
 * offers. They check that jobs and reservations return when a worker leaves, that busy frames
 * allocate nothing, and when and how the level file is written. The last test sets everything up
 * by hand, because its level file has to exist before the level opens.
 */
#include "engine/Runtime.h"
#include "engine/fsm/StateMachine.h"
#include "engine/platform/Application.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/FileStore.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/variables/SaveDataWatcher.h"
#include "support/TempDir.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Gameplay;
using Systems::Jobs::JobType;

namespace {
// The first sub-level of the real content, opened the way the loader opens it.
struct LevelFixture : ::testing::Test {
    // Declared first and so destroyed last: the folder outlives the runtime that writes into it.
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;
    View::LevelView* level = nullptr;

    void SetUp() override {
        // Comes before the scenes are opened, so that the level reads and writes its file in the
        // temporary folder.
        rt.SetDataFolder(dir.Path());
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        Boot::RegisterGameScenes(rt, content);
        rt.Scenes().LoadScene("SharedLevelLogic");
        rt.Scenes().LoadScene(content.Map->Levels[0]->SubLevels[0]->SceneName);
        // One second lets the scene start and the worker spawn. He may already have taken a job by
        // then, which FreezeWorkers puts back.
        Step(1);
        level = rt.Scenes().FindObjectOfType<View::LevelView>();
        ASSERT_TRUE(level);
        FreezeWorkers();
    }
    // These tests move logs by hand: the crew stands still and hands back what it took.
    void FreezeWorkers() {
        for (const auto& w : content.Workforce->ActiveLumberjacks)
            if (auto* view = level->ViewOf(w)) {
                // Stopping the machine first keeps the worker from picking up another job after
                // this one is returned. Without the return the board would be one job short, and
                // the test that counts one chop job per tree would fail.
                if (view->Fsm()) view->Fsm()->Stop();
                if (view->CurrentJob) content.Level.Jobs->RegisterJob(view->CurrentJob);
                view->CurrentJob.reset();
            }
    }
    void Step(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't
        // lose one: 0.5 seconds are 30 frames, 1.5 are 90.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) rt.Step(1.0 / 60);
    }
    size_t Jobs(JobType type) {
        const auto* list = content.Level.Jobs->JobsOfType(type);
        // A type without a list counts as having no jobs.
        return list ? list->size() : 0;
    }
    View::Trees::TreeView& Tree(int id) {
        for (auto* t : content.Level.Level->Trees())
            if (t->Id == id) return *t;
        // A reference can't be empty, so an unknown id ends the test with an exception.
        throw std::runtime_error("no tree");
    }
    // Fells tree `id` and cuts its trunk; answers the log.
    View::Trees::TruncatedTreeView& MakeLog(int id) {
        auto& tree = Tree(id);
        // The job leaves the board before the tree is felled by hand, as it would when a worker
        // takes it. The same goes for the trunk below. The log's own carry job is left for the
        // caller to deal with.
        content.Level.Jobs->RemoveJob(tree.ChopJob());
        tree.Chop(1000, tree.GetTransform().Position() + Engine::Vector3(1, 0, 0));
        Step(4);
        // The four seconds give the tree time to fall. The newest trunk is at the end of the list,
        // and so is the newest log after the cut.
        auto* trunk = content.Level.Level->ChoppedTrees().back();
        content.Level.Jobs->RemoveJob(trunk->TruncateJob());
        trunk->Truncate(1000);
        Step(0.5);
        return *content.Level.Level->TruncatedTrees().back();
    }
};
}  // namespace

TEST_F(LevelFixture, ANewGameSpawnsBobAndEveryTreeOffersAChopJob) {
    ASSERT_EQ(content.Workforce->ActiveLumberjacks.size(), 1u);
    EXPECT_EQ(content.Workforce->ActiveLumberjacks[0]->Name.Value(), "Bob");
    EXPECT_EQ(level->SpawnedCount(), 1u);
    EXPECT_EQ(Jobs(JobType::Chop), content.Level.Level->Trees().size());
    EXPECT_TRUE(content.Level.Level->IsLoaded);
}

TEST_F(LevelFixture, AWorkerTakenOutMidChopGivesItsJobBack) {
    // A copy, not a reference into the list: deactivating the worker takes him out of
    // ActiveLumberjacks.
    auto bob = content.Workforce->ActiveLumberjacks[0];
    auto* view = level->ViewOf(bob);
    ASSERT_TRUE(view);
    auto& tree = Tree(1);
    view->CurrentJob = tree.ChopJob();
    content.Level.Jobs->RemoveJob(tree.ChopJob());
    // Counted after the job has left the board, so one more afterwards means that it was given
    // back exactly once.
    size_t before = Jobs(JobType::Chop);
    content.Workforce->DeactivateLumberjack(bob);
    EXPECT_EQ(Jobs(JobType::Chop), before + 1);
    EXPECT_EQ(level->SpawnedCount(), 0u);
}

TEST_F(LevelFixture, AWorkerTakenOutWhileCarryingLeavesTheLogAtItsDropPoint) {
    auto& log = MakeLog(2);
    auto bob = content.Workforce->ActiveLumberjacks[0];
    auto* view = level->ViewOf(bob);
    auto* storage = content.Level.DropPoints->DropPoints()[0];
    // The pick-up: job off the board, room reserved, the log in the worker's hold.
    content.Level.Jobs->RemoveJob(log.CarryJob());
    storage->LogsAllocated += log.LogValue();
    log.GetTransform().SetParent(view->LogAttachPoint, false);
    log.IsCarried = true;
    log.CarriedBy = view;
    view->SetCarriedLog(&log);
    view->TargetStorage = Engine::Ref<View::DropSpaces::LogStorage>(storage);
    view->CurrentJob = log.CarryJob();
    // Read while the log hangs from the attach point, before the worker goes. The attach point's
    // local offset is taken off and 0.3 added in height, which gives the place where the log must
    // be left.
    Engine::Vector3 expected = log.GetTransform().Position() -
                               view->LogAttachPoint->LocalPosition() + Engine::Vector3(0, 0.3f, 0);

    size_t carryBefore = Jobs(JobType::Carry);
    content.Workforce->DeactivateLumberjack(bob);
    // The room reserved at the pick-up is released, or the storage would wait for a log that never
    // comes.
    EXPECT_EQ(storage->LogsAllocated.Value(), 0);
    EXPECT_FALSE(log.IsCarried);
    EXPECT_EQ(log.GetTransform().Parent(), nullptr);
    Engine::Vector3 at = log.GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_NEAR(at.z, expected.z, 1e-4);
    ASSERT_EQ(Jobs(JobType::Carry), carryBefore + 1);
    const auto& job = content.Level.Jobs->JobsOfType(JobType::Carry)->back();
    EXPECT_EQ(job->Target.Get(), &log);
    // The job that returns must carry the log's new height, not the one it had where it was first
    // picked up.
    EXPECT_NEAR(job->Height, expected.y, 1e-4);
}

TEST_F(LevelFixture, SavingTwiceWritesTheSameFile) {
    MakeLog(3);
    level->SaveLevel();
    std::string first = *rt.Files().ReadText(level->LevelFileName());
    level->SaveLevel();
    // No frame runs between the two saves, so any difference would come from saving itself, such
    // as an unstable order of the records.
    EXPECT_EQ(*rt.Files().ReadText(level->LevelFileName()), first);
    EXPECT_NE(first.find("\"TruncatedTrees\":[{\"OriginalTreeId\":3"), std::string::npos) << first;
}

#include "engine/reactive/AllocationCounter.h"

TEST_F(LevelFixture, ASteadyFrameWithAProcessingStorageAndADrivingTruckAllocatesNothing) {
    auto& log = MakeLog(4);
    auto* storage = content.Level.DropPoints->DropPoints()[0];
    content.Level.Jobs->RemoveJob(log.CarryJob());
    storage->LogsAllocated += log.LogValue();
    // The storage takes the value of the log, not the log itself. The log can then be dropped and
    // handed back to the pool, and it must not be touched after Release.
    storage->AnimateTreeProcessing(log.LogValue());
    log.Dropped();
    rt.Pool().Release(log.GetGameObject());
    Step(1.5);  // the trucks' system sends the truck for the incoming log
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(guard.Count(), 0u);
    // Any one of the three shows that the load is still in the storage or waiting for the truck,
    // so the zero was not measured on an idle level.
    EXPECT_TRUE(storage->IsProcessing() || storage->LogsStored.Value() > 0 || storage->PickupsAllocated.Value() > 0);
}

TEST_F(LevelFixture, ASteadyFrameWithAWorkerWalkingAcrossTheClearingAllocatesNothing) {
    auto* view = level->ViewOf(content.Workforce->ActiveLumberjacks[0]);
    ASSERT_TRUE(view && view->Agent());
    // A long walk (the machine stays stopped, so no job begins on the way).
    ASSERT_TRUE(view->Agent()->SetDestination(Engine::Vector3(12, 0, 9)));
    // Half a second for the path to be found and the walk to begin, so that the search for it
    // stays outside the measured frames.
    Step(0.5);
    ASSERT_TRUE(view->Agent()->HasPath());
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_GT(glm::length(view->Agent()->Velocity()), 0.5f) << "still walking";
}

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/Files.h"

TEST_F(LevelFixture, TheLevelFileIsWrittenAfterOneMinuteAndOnEveryPause) {
    const auto path = dir / level->LevelFileName();
    // SetUp has already used one second, so this ends at about 59 and the next step at about 62,
    // on either side of the one-minute save.
    Step(58);
    EXPECT_FALSE(std::filesystem::exists(path));
    Step(3);
    ASSERT_TRUE(std::filesystem::exists(path));
    // With the file removed, its reappearing is proof of a new write. The same is done before each
    // trigger in the next test.
    std::filesystem::remove(path);
    Step(70);
    EXPECT_FALSE(std::filesystem::exists(path));  // the timer fires once per opening
    rt.App().SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The level file goes with every save of the save store, so a crash never leaves it older than the coins.
TEST_F(LevelFixture, TheLevelFileIsWrittenWheneverTheSaveStoreSaves) {
    auto& watcherObject = rt.CreateObject("SaveDataWatcher");
    watcherObject.AddComponent<Korvel::Variables::Persistance::SaveDataWatcher>(content.Persistors, 30);
    const auto levelFile = dir / level->LevelFileName();
    const auto saveFile = dir / "timbercrew.save";
    // About 32 seconds after opening: past the watcher's interval of 30 and well short of 60, so
    // the level file can't come from the level's own timer.
    Step(31);  // the first autosave, before the level view's own one-minute save
    ASSERT_TRUE(std::filesystem::exists(saveFile));
    EXPECT_TRUE(std::filesystem::exists(levelFile));
    // The level file may not be the newer of the two, so it has to be written before the save
    // file.
    EXPECT_LE(std::filesystem::last_write_time(levelFile), std::filesystem::last_write_time(saveFile));
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list.
    for (auto trigger : {+[](Engine::Runtime& r) { r.App().SetFocus(false); },
                         +[](Engine::Runtime& r) { EXPECT_EQ(r.App().RequestSave(), ""); }}) {
        std::filesystem::remove(levelFile);
        trigger(rt);
        EXPECT_TRUE(std::filesystem::exists(levelFile));
        // Gives the focus back, so the next trigger starts from a focused application.
        rt.App().SetFocus(true);
    }
}

TEST(LevelViewFile, RecordsOfTreesNotInTheSceneAreSkippedWithAWarning) {
    Testing::TempDir dir;
    // One trunk and one log name trees that the scene lacks, while the other log names tree 1,
    // which exists. Bad records must be passed over one by one without losing the good ones or the
    // storage's count.
    Testing::WriteFile(dir / "c1-s1.json",
                       R"({"Id":"c1-s1","Trees":[],"ChoppedTrees":[{"OriginalTreeId":999,"Health":2}],)"
                       R"("TruncatedTrees":[{"OriginalTreeId":998},{"OriginalTreeId":1}],"Storages":[{"Id":1,"LogsStored":3}]})");
    // Created before the runtime, so that warnings from opening the level are caught.
    Engine::ScopedLogCapture log;
    Engine::Runtime rt;
    rt.SetDataFolder(dir.Path());
    auto content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
    rt.Assets().EnableAll();
    Boot::RegisterGameScenes(rt, content);
    rt.Scenes().LoadScene("SharedLevelLogic");
    rt.Scenes().LoadScene(content.Map->Levels[0]->SubLevels[0]->SceneName);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "c1-s1.json\": skipped a trunk of tree 999"));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "skipped a log of tree 998"));
    EXPECT_TRUE(content.Level.Level->ChoppedTrees().empty());
    // Two log records were in the file and the one of tree 998 was skipped, which leaves the log
    // of tree 1.
    EXPECT_EQ(content.Level.Level->TruncatedTrees().size(), 1u);
    EXPECT_EQ(content.Level.DropPoints->DropPoints()[0]->LogsStored.Value(), 3);
}
