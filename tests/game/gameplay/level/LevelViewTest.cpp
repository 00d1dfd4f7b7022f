/*
 * Opens the first sub-level of the real content in a temporary data folder and checks how jobs,
 * logs, storages and the saved level file behave. LevelFixture loads the scenes once, stops the
 * crew and lets tests fell trees and move logs by hand. LevelFileFixture instead reopens the
 * scenes over a level file given as text, then looks at the log, the files left in the folder and
 * the trees still standing. In both, the data folder is set and the scenes are registered before a
 * scene is loaded, and changes show only after the runtime has been stepped.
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
#include "engine/core/Log.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Gameplay;
using Systems::Jobs::JobType;

namespace {
// The first sub-level of the real content, opened the way the loader opens it.
struct LevelFixture : ::testing::Test {
    // Declared before the runtime and so destroyed after it: the folder outlives whatever may
    // still write into it.
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;
    // Not owned. SetUp finds it in the loaded scene, and it is valid only as long as that scene
    // is.
    View::LevelView* level = nullptr;

    // The order matters: the content fills the runtime's assets, the scenes are registered from
    // that content, and the shared logic scene is loaded before the sub-level. One second of
    // frames then lets the crew spawn and take jobs before it is frozen.
    void SetUp() override {
        rt.SetDataFolder(dir.Path());
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        Boot::RegisterGameScenes(rt, content);
        rt.Scenes().LoadScene("SharedLevelLogic");
        rt.Scenes().LoadScene(content.Map->Levels[0]->SubLevels[0]->SceneName);
        Step(1);
        level = rt.Scenes().FindObjectOfType<View::LevelView>();
        ASSERT_TRUE(level);
        FreezeWorkers();
    }
    // These tests move logs by hand: the crew stands still and hands back what it took.
    void FreezeWorkers() {
        for (const auto& w : content.Workforce->ActiveLumberjacks)
            if (auto* view = level->ViewOf(w)) {
                // The machine stops before the job goes back, so the worker cannot take it again.
                // Clearing CurrentJob afterwards leaves the board as the job's only holder of the
                // two; a later deactivation would otherwise hand it back a second time.
                if (view->Fsm()) view->Fsm()->Stop();
                if (view->CurrentJob) content.Level.Jobs->RegisterJob(view->CurrentJob);
                view->CurrentJob.reset();
            }
    }
    void Step(double seconds) {
        // Runs whole frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
        // frame, so a product just under a whole number does not lose one: Step(0.5) runs 30
        // frames, Step(58) runs 3480.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) rt.Step(1.0 / 60);
    }
    size_t Jobs(JobType type) {
        const auto* list = content.Level.Jobs->JobsOfType(type);
        // A job type without a list counts as zero jobs, so callers need no null check.
        return list ? list->size() : 0;
    }
    View::Trees::TreeView& Tree(int id) {
        for (auto* t : content.Level.Level->Trees())
            if (t->Id == id) return *t;
        // Throwing ends the test at once with a message, where a null result would have to be
        // checked by each caller.
        throw std::runtime_error("no tree");
    }
    // Fells tree `id` and cuts its trunk; answers the log.
    View::Trees::TruncatedTreeView& MakeLog(int id) {
        auto& tree = Tree(id);
        // The job leaves the board first because the tree is felled here without a worker. Tests
        // that count jobs take their starting count after this point.
        content.Level.Jobs->RemoveJob(tree.ChopJob());
        // A single call with 1000 is enough to fell the tree; the second argument is a point one
        // unit along x from it.
        tree.Chop(1000, tree.GetTransform().Position() + Engine::Vector3(1, 0, 0));
        Step(4);
        // The four seconds above let the trunk appear. The newest entry is at the back, so this is
        // the tree just felled; the same holds for the log returned below.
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
    // Holds only because FreezeWorkers gave back the job Bob had taken in the first second;
    // otherwise the board could be one short.
    EXPECT_EQ(Jobs(JobType::Chop), content.Level.Level->Trees().size());
    EXPECT_TRUE(content.Level.Level->IsLoaded);
}

TEST_F(LevelFixture, AWorkerTakenOutMidChopGivesItsJobBack) {
    auto bob = content.Workforce->ActiveLumberjacks[0];
    auto* view = level->ViewOf(bob);
    ASSERT_TRUE(view);
    auto& tree = Tree(1);
    view->CurrentJob = tree.ChopJob();
    content.Level.Jobs->RemoveJob(tree.ChopJob());
    // Counted after the job has left the board, so the one extra job below can only come from the
    // deactivation.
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
    // Reserves room as a real pick-up would. Taking the worker out must release it again, which is
    // why 0 is expected below.
    storage->LogsAllocated += log.LogValue();
    log.GetTransform().SetParent(view->LogAttachPoint, false);
    log.IsCarried = true;
    log.CarriedBy = view;
    view->SetCarriedLog(&log);
    view->TargetStorage = Engine::Ref<View::DropSpaces::LogStorage>(storage);
    view->CurrentJob = log.CarryJob();
    // Worked out while the log still hangs from the worker, because the deactivation clears the
    // parent. The drop point is the log's position less the attach point's local offset, raised by
    // 0.3: with a log at height 1.8 and an offset of 1.5, the log would land at 0.6.
    Engine::Vector3 expected = log.GetTransform().Position() -
                               view->LogAttachPoint->LocalPosition() + Engine::Vector3(0, 0.3f, 0);

    size_t carryBefore = Jobs(JobType::Carry);
    content.Workforce->DeactivateLumberjack(bob);
    EXPECT_EQ(storage->LogsAllocated.Value(), 0);
    EXPECT_FALSE(log.IsCarried);
    EXPECT_EQ(log.GetTransform().Parent(), nullptr);
    Engine::Vector3 at = log.GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_NEAR(at.z, expected.z, 1e-4);
    ASSERT_EQ(Jobs(JobType::Carry), carryBefore + 1);
    // The returned job is the newest, hence back(). Its height must match where the log now lies,
    // not where it was picked up.
    const auto& job = content.Level.Jobs->JobsOfType(JobType::Carry)->back();
    EXPECT_EQ(job->Target.Get(), &log);
    EXPECT_NEAR(job->Height, expected.y, 1e-4);
}

TEST_F(LevelFixture, SavingTwiceWritesTheSameFile) {
    MakeLog(3);
    level->SaveLevel();
    std::string first = *rt.Files().ReadText(level->LevelFileName());
    level->SaveLevel();
    EXPECT_EQ(*rt.Files().ReadText(level->LevelFileName()), first);
    // Two equal files could both lack the log, so this checks that it was written. The match is on
    // exact text: no spaces, and OriginalTreeId as the first member of the first record.
    EXPECT_NE(first.find("\"TruncatedTrees\":[{\"OriginalTreeId\":3"), std::string::npos) << first;
}

#include "engine/reactive/AllocationCounter.h"

TEST_F(LevelFixture, ASteadyFrameWithAProcessingStorageAndADrivingTruckAllocatesNothing) {
    auto& log = MakeLog(4);
    auto* storage = content.Level.DropPoints->DropPoints()[0];
    content.Level.Jobs->RemoveJob(log.CarryJob());
    // From here the test plays the worker's delivery by hand: reserve room, start the processing,
    // then drop the log and give its object back to the pool. The log is not used after the
    // release.
    storage->LogsAllocated += log.LogValue();
    storage->AnimateTreeProcessing(log.LogValue());
    log.Dropped();
    rt.Pool().Release(log.GetGameObject());
    Step(1.5);  // the trucks' system sends the truck for the incoming log
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(guard.Count(), 0u);
    // Shows that the measured second was not idle. The log may still be in processing, already
    // stored or reserved for a pick-up, depending on how far the truck has come, so one of the
    // three is enough.
    EXPECT_TRUE(storage->IsProcessing() || storage->LogsStored.Value() > 0 || storage->PickupsAllocated.Value() > 0);
}

TEST_F(LevelFixture, ASteadyFrameWithAWorkerWalkingAcrossTheClearingAllocatesNothing) {
    auto* view = level->ViewOf(content.Workforce->ActiveLumberjacks[0]);
    ASSERT_TRUE(view && view->Agent());
    // A long walk (the machine stays stopped, so no job begins on the way).
    ASSERT_TRUE(view->Agent()->SetDestination(Engine::Vector3(12, 0, 9)));
    // Half a second covers the path search and the start of the walk, so the guard sees only
    // steady walking.
    Step(0.5);
    ASSERT_TRUE(view->Agent()->HasPath());
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 60; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(guard.Count(), 0u);
    // Checked after the measured frames: a worker who had arrived early would make the zero above
    // prove little.
    EXPECT_GT(glm::length(view->Agent()->Velocity()), 0.5f) << "still walking";
}

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/Files.h"

TEST_F(LevelFixture, TheLevelFileIsWrittenAfterOneMinuteAndOnEveryPause) {
    const auto path = dir / level->LevelFileName();
    // SetUp has already run one second, so this reaches about 59 seconds and the three below about
    // 62, on either side of the minute.
    Step(58);
    EXPECT_FALSE(std::filesystem::exists(path));
    Step(3);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    // Brings the total to about 132 seconds, past a second full minute. The file was removed
    // first, so its absence shows that nothing wrote it again.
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
    // With the second from SetUp this is about 32 seconds: past the watcher's 30, well before the
    // view's own save at 60. A level file found now must come from the save store's save.
    Step(31);  // the first autosave, before the level view's own one-minute save
    ASSERT_TRUE(std::filesystem::exists(saveFile));
    EXPECT_TRUE(std::filesystem::exists(levelFile));
    // The level file has to be written first or at the same moment. If the order were reversed, a
    // crash between the two writes could leave new coins beside an old level.
    EXPECT_LE(std::filesystem::last_write_time(levelFile), std::filesystem::last_write_time(saveFile));
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types and could not share one initializer list.
    for (auto trigger : {+[](Engine::Runtime& r) { r.App().SetFocus(false); },
                         +[](Engine::Runtime& r) { EXPECT_EQ(r.App().RequestSave(), ""); }}) {
        // Removed before each trigger, so finding the file afterwards proves a new write.
        std::filesystem::remove(levelFile);
        trigger(rt);
        EXPECT_TRUE(std::filesystem::exists(levelFile));
        rt.App().SetFocus(true);
    }
}

TEST(LevelViewFile, RecordsOfTreesNotInTheSceneAreSkippedWithAWarning) {
    Testing::TempDir dir;
    // The file must exist before the scene loads, so this test cannot use LevelFixture. Trees 999
    // and 998 are not in the scene and tree 1 is, so one log is expected to survive.
    Testing::WriteFile(dir / "c1-s1.json",
                       R"({"Id":"c1-s1","Trees":[],"ChoppedTrees":[{"OriginalTreeId":999,"Health":2}],)"
                       R"("TruncatedTrees":[{"OriginalTreeId":998},{"OriginalTreeId":1}],"Storages":[{"Id":1,"LogsStored":3}]})");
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
    EXPECT_EQ(content.Level.Level->TruncatedTrees().size(), 1u);
    // The good records in the same file still apply: a skipped tree does not discard the storage
    // counts.
    EXPECT_EQ(content.Level.DropPoints->DropPoints()[0]->LogsStored.Value(), 3);
}

namespace {
// Opens the first sub-level over a level file of our choosing, as many times as asked.
struct LevelFileFixture : ::testing::Test {
    Testing::TempDir dir;
    Engine::Runtime rt;
    Engine::ScopedLogCapture log;
    Content::GameContent content;
    std::string sceneName, fileName;

    // Stops short of loading a scene, so that each test can put its own file in place first
    // through Open.
    void SetUp() override {
        rt.SetDataFolder(dir.Path());
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        Boot::RegisterGameScenes(rt, content);
        sceneName = content.Map->Levels[0]->SubLevels[0]->SceneName;
        fileName = content.Map->Levels[0]->SubLevels[0]->Id + ".json";
    }
    View::LevelView& Open(const std::string& text) {
        // Empties the folder, so that Kept() reports only copies made by this opening. The log is
        // cleared below for the same reason.
        for (auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(e.path());
        Testing::WriteFile(dir / fileName, text);
        log.Sink.Clear();
        // Both scenes go and come back together, as at every change of sub-level.
        if (rt.Scenes().GetSceneByName(sceneName)) {
            // The unload is asynchronous; the step after it lets both scenes go before they are
            // loaded again under the same names.
            rt.Scenes().UnloadSceneAsync(sceneName);
            rt.Scenes().UnloadSceneAsync("SharedLevelLogic");
            rt.Step(1.0 / 60);
        }
        rt.Scenes().LoadScene("SharedLevelLogic");
        rt.Scenes().LoadScene(sceneName);
        rt.Step(1.0 / 60);
        auto* level = rt.Scenes().FindObjectOfType<View::LevelView>();
        if (!level) throw std::runtime_error("no level view");
        return *level;
    }
    // Returns the contents of the copies and not their names, so a test can compare them with the
    // text it wrote. The order follows the directory listing and is not fixed.
    std::vector<std::string> Kept() {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind(fileName + ".damaged-", 0) == 0)
                out.push_back(Testing::ReadFile(e.path()));
        return out;
    }
    size_t Standing() {
        size_t n = 0;
        // The comparison adds 1 for a tree with health left and 0 for a felled one.
        for (auto* t : content.Level.Level->Trees()) n += t->GetTreeData().Health > 0;
        return n;
    }
};
}  // namespace

// A file that says nothing of this sub-level is damaged, not a fresh start in silence: kept
// aside, an error in the log, then the sub-level starts fresh.
TEST_F(LevelFileFixture, AFileWithoutTheLevelsMembersOrWithAnotherIdIsKeptAndLogged) {
    // Well-formed JSON with 100 arrays inside one object, so it can only be refused for its depth
    // or its content.
    const std::string deep = R"({"Id":"c1-s1","Trees":)" + std::string(100, '[') + std::string(100, ']') + "}";
    for (const std::string& text : {std::string("{}"), std::string(R"({"asd":"sdf"})"), std::string("\xEF\xBB\xBF{}"),
                                   std::string(R"({"Id":null,"Trees":null})"), std::string(R"({"Trees":[{"Id":1,"Health":0}]})"),
                                   std::string(R"({"Id":"c1-s2","Trees":[{"Id":1,"Health":0}]})"), std::string("[]"), deep}) {
        SCOPED_TRACE(text.substr(0, 60));
        Open(text);
        // Exactly one copy, equal to the input byte for byte, including the byte order mark of the
        // third text.
        EXPECT_EQ(Kept(), std::vector<std::string>{text});
        EXPECT_FALSE(std::filesystem::exists(dir / fileName));
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Error in loading level data"));
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "the sub-level starts fresh"));
        // Some of the texts give tree 1 a health of 0. Every tree still standing shows that
        // nothing from a refused file was applied.
        EXPECT_EQ(Standing(), content.Level.Level->Trees().size());
    }
    // Open clears the log each time, so this reads the messages of the last text only. The deep
    // one must therefore stay last in the list.
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "nested deeper than"));
}

// No file of the public JSON corpus is a level file of ours: each is kept aside with an error.
TEST_F(LevelFileFixture, EveryJsonSuiteFileIsKeptAsideWithAnError) {
    const std::filesystem::path suite = std::filesystem::path(TIMBERCREW_TESTDATA_DIR) / "JSONTestSuite/test_parsing";
    if (!std::filesystem::exists(suite)) GTEST_SKIP() << "no JSONTestSuite beside the repository";
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(suite)) {
        const std::string text = Testing::ReadFile(e.path());
        SCOPED_TRACE(e.path().filename().string());
        Open(text);
        EXPECT_EQ(Kept().size(), 1u);
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Error in loading level data"));
        ++files;
    }
    // A folder that is present but nearly empty would otherwise pass without testing much.
    EXPECT_GT(files, 300);
}

// A repair keeps the text as it was before the next save writes over it.
TEST_F(LevelFileFixture, RepairedStorageCountsWarnAndKeepTheText) {
    struct Case {
        int Stored;
        const char* Warning;
    };
    // One count lies above the capacity and one below zero, so both ends of the range are
    // repaired, each with its own warning.
    for (Case c : {Case{1000000, "saved logs exceed its capacity"}, Case{-5, "a saved count below 0"}}) {
        SCOPED_TRACE(c.Stored);
        const std::string text = R"({"Id":"c1-s1","Storages":[{"Id":1,"LogsStored":)" + std::to_string(c.Stored) + "}]}";
        Open(text);
        auto* storage = content.Level.DropPoints->DropPoints()[0];
        EXPECT_GE(storage->LogsStored.Value(), 0);
        EXPECT_LE(storage->LogsStored.Value(), storage->LogsCapacity.Value());
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, c.Warning));
        EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "was repaired"));
        EXPECT_EQ(Kept(), std::vector<std::string>{text});
        // Unlike a damaged file, a repaired one stays under its own name as well as being copied.
        EXPECT_TRUE(std::filesystem::exists(dir / fileName));
    }
    // An intact file keeps no copy.
    Open(R"({"Id":"c1-s1","Storages":[{"Id":1,"LogsStored":1}]})");
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(content.Level.DropPoints->DropPoints()[0]->LogsStored.Value(), 1);
}

TEST_F(LevelFileFixture, AFileOverTheSizeLimitIsMovedAsideUnread) {
    // Records are added until the text passes the limit, and the closing line then makes it valid
    // JSON, so size is the reason for refusal. Each record fells tree 1, so a file that was read
    // after all would show in Standing() below.
    std::string big = R"({"Id":"c1-s1","Trees":[)";
    while (big.size() <= View::LevelView::MaxLevelFileBytes) big += R"({"Id":1,"Health":0},)";
    big += R"({"Id":1,"Health":0}]})";
    Open(big);
    EXPECT_EQ(Kept().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / fileName));
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "larger than"));
    EXPECT_EQ(Standing(), content.Level.Level->Trees().size());
}
