/*
 * Tests the system that decides when a sub-level is finished and what follows. Level fills the
 * shared lists with trees, trunks and logs and loads the level model; Storage adds a pile of
 * stored logs; System builds the system under test. CheckLevelProgress then turns that state into
 * a progress value or, once nothing is left to wait for, sells the stored logs, saves the
 * sub-level as completed, asks the tabs to close and opens a window. Level has to be called before
 * the check, since it is what loads a sub-level.
 */
#include "game/data/MapLevelsList.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/LevelCompletedSystem.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/season/SeasonModel.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowsFixture.h"

#include <vector>

using Gameplay::Systems::LevelCompletedSystem;
using Services::LevelProgress::LevelProgressState;

namespace {

// One level of two sub-levels ("1-2" is the map's last), the level's shared lists, the
// windows, and a system that is only checked by hand unless a test starts it.
struct LevelCompletedSystemTest : Testing::WindowsFixture {
    Gameplay::Model::ChoppedTreesList& chopped = assets.Create<Gameplay::Model::ChoppedTreesList>("Chopped");
    Gameplay::Model::TruncatedTreesList& truncated = assets.Create<Gameplay::Model::TruncatedTreesList>("Truncated");
    Gameplay::Model::LogPickupPlacesList& places = assets.Create<Gameplay::Model::LogPickupPlacesList>("Places");
    Services::CompanyAttributes::DoubleCompanyAttribute& price =
        assets.Create<Services::CompanyAttributes::DoubleCompanyAttribute>("PricePerLog");
    Services::CompanyAttributes::IntCompanyAttribute& capacity =
        assets.Create<Services::CompanyAttributes::IntCompanyAttribute>("StorageCapacity");
    Data::MapLevelsList& map = assets.Create<Data::MapLevelsList>("Map");
    Data::MapLevel& level = assets.Create<Data::MapLevel>("L1");
    Data::MapSubLevel& first = assets.Create<Data::MapSubLevel>("1-1");
    Data::MapSubLevel& last = assets.Create<Data::MapSubLevel>("1-2");
    Services::LevelProgress::LevelProgressService& progress =
        assets.Create<Services::LevelProgress::LevelProgressService>("LevelProgressService");
    Engine::GameObject* holder = nullptr;  // inactive: the views only need to exist
    std::vector<Gameplay::View::Trees::TreeView*> trees;
    int tabCloses = 0;

    LevelCompletedSystemTest() {
        price.SetEffects({7.5});
        // One effect each: a log sells for 7.5, and the capacity of 100 lies well above the few
        // logs the tests store.
        capacity.SetEffects({100});
        first.Id = "1-1";
        last.Id = "1-2";
        // Only the first sub-level gets a successor. The missing one on the other is what makes it
        // the end of the map.
        first.NextSubLevel = &last;
        first.ParentLevel = last.ParentLevel = &level;
        level.SubLevels = {&first, &last};
        map.Levels = {&level};
        progress.SetMapLevelsList(&map);
        // The model is wired to the same lists that Level and Storage fill later, so what they add
        // reaches the system through it.
        levelModel.Wire(&chopped, &truncated, &places);
        MakeManager();
        holder = &rt.CreateObject("Views");
        // Switched off before it gets children, so views created under it do not start running.
        holder->SetActive(false);
        rt.Bus()
            .Receive<UI::TabBar::CloseAllTabsEvent>()
            .Subscribe([this](const UI::TabBar::CloseAllTabsEvent&) { ++tabCloses; })
            .AddTo(canvas->Disposables());
    }

    // `standing` of `total` trees still stand.
    void Level(const Data::MapSubLevel& sub, int total, int standing, int trunks, int logs) {
        for (int i = 0; i < total; ++i) {
            auto& tree = rt.CreateObject("tree", nullptr, &holder->GetTransform())
                             .AddComponent<Gameplay::View::Trees::TreeView>();
            // Health decides whether a tree stands. With a total of 10 and 4 standing, trees 0 to
            // 3 get 10 and trees 4 to 9 get 0.
            tree.CurrentHealth.SetValue(i < standing ? 10.0f : 0.0f);
            trees.push_back(&tree);
        }
        for (int i = 0; i < trunks; ++i)
            chopped.Add(&rt.CreateObject("trunk", nullptr, &holder->GetTransform())
                             .AddComponent<Gameplay::View::Trees::ChoppedTreeView>(
                                 Gameplay::View::Trees::ChoppedTreeView::Settings{}));
        for (int i = 0; i < logs; ++i)
            truncated.Add(&rt.CreateObject("log", nullptr, &holder->GetTransform())
                               .AddComponent<Gameplay::View::Trees::TruncatedTreeView>(
                                   Gameplay::View::Trees::TruncatedTreeView::Settings{}));
        // Loaded last, once the trees are complete and the trunks and logs are in their lists.
        levelModel.LoadData(trees, &sub);
    }
    // Makes a pile holding `stored` finished logs and `allocated` more that are still on their
    // way, and registers it through a pickup place, which is how the system finds it.
    Gameplay::View::DropSpaces::LogPile& Storage(int stored, int allocated = 0) {
        Gameplay::View::DropSpaces::LogStorage::Setup s;
        s.LogStorageCapacity = &capacity;
        auto& pile = rt.CreateObject("pile", nullptr, &holder->GetTransform())
                         .AddComponent<Gameplay::View::DropSpaces::LogPile>(
                             std::move(s), std::vector<Gameplay::View::DropSpaces::LogPile::Stage>{});
        Gameplay::Model::LogStorage record{1, stored};
        pile.Load(&record);
        // Added after Load, because the loaded record carries just the stored logs.
        pile.LogsAllocated += allocated;
        places.Add(&rt.CreateObject("place", nullptr, &holder->GetTransform())
                        .AddComponent<Gameplay::View::LogPickupPlace>(&pile, nullptr, nullptr));
        return pile;
    }
    LevelCompletedSystem& System(bool running = false, const Services::Season::SeasonModel* season = nullptr) {
        LevelCompletedSystem::Setup s{&levelModel, &coins, &price, &progress, season};
        // Under the inactive holder the system does not run by itself, so a test decides when it
        // checks. A running one goes to the top of the scene, where the frames drive it.
        Engine::GameObject& obj =
            running ? rt.CreateObject("LevelLogic") : rt.CreateObject("LevelLogic", nullptr, &holder->GetTransform());
        return obj.AddComponent<LevelCompletedSystem>(s);
    }
    // Looks for the window by its actual type among the open ones, so it also finds types derived
    // from T.
    template <typename T>
    bool IsOpen() const {
        for (auto* w : manager->OpenWindows())
            if (dynamic_cast<T*>(w)) return true;
        return false;
    }
};

TEST_F(LevelCompletedSystemTest, ClearedLevelSellsStoredLogsAndOpensTheCompletedWindow) {
    Level(first, 4, 0, 0, 0);
    auto& storage = Storage(12);
    // A message left open on purpose: completing the level must close it before the completed
    // window shows.
    manager->OpenWindow<UI::Windows::ToastMessage>()->Init("hello", 5);
    LevelCompletedSystem& system = System();

    system.CheckLevelProgress();
    // 12 logs at 7.5 make 90 coins, and the pile is emptied in the same check.
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 12 * 7.5);
    EXPECT_EQ(storage.LogsStored.Value(), 0);
    EXPECT_FLOAT_EQ(levelModel.CurrentProgress.Value(), 1.0f);
    EXPECT_EQ(progress.GetSubLevelProgressState(first), LevelProgressState::Completed);
    EXPECT_EQ(tabCloses, 1);
    EXPECT_FALSE(IsOpen<UI::Windows::ToastMessage>());
    EXPECT_TRUE(IsOpen<UI::Windows::LevelCompletedWindow>());

    system.CheckLevelProgress();  // at most once
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 12 * 7.5);
    // The pile is empty by now, so a second sale would add nothing to the coins. This count is the
    // check that would reveal a repeated completion.
    EXPECT_EQ(tabCloses, 1);
}

TEST_F(LevelCompletedSystemTest, TheStoredLogsSellWithTheSeasonsBonus) {
    Services::Season::SeasonModel season;
    season.Advance();
    season.Advance();  // x1.5
    Level(first, 4, 0, 0, 0);
    // 12 logs at 7.5 are 90 coins, and the bonus of 1.5 raises them to 135.
    Storage(12);
    System(false, &season).CheckLevelProgress();
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 12 * 7.5 * 1.5);
}

TEST_F(LevelCompletedSystemTest, LogInProcessingHoldsCompletionUp) {
    Level(first, 3, 0, 0, 0);
    // Two logs are stored and one is still being processed. Selling now would lose the third, so
    // the check has to wait.
    auto& storage = Storage(2, 1);
    LevelCompletedSystem& system = System();
    system.CheckLevelProgress();
    EXPECT_FALSE(system.IsCompleted());
    // No tree, trunk or log is left to count, yet progress stops at 0.99; the full 1 is kept for
    // real completion.
    EXPECT_FLOAT_EQ(levelModel.CurrentProgress.Value(), 0.99f);
    // The log arrives: one fewer allocated, one more stored. All three are then sold, for 22.5
    // coins.
    storage.LogsAllocated -= 1;
    storage.LogsStored.SetValue(3);
    system.CheckLevelProgress();
    EXPECT_TRUE(system.IsCompleted());
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 3 * 7.5);
}

TEST_F(LevelCompletedSystemTest, LeftoverTrunksAreAbandonedThirtySecondsAfterTheLastTree) {
    Level(first, 2, 0, 5, 0);
    LevelCompletedSystem& system = System();
    // The wait is counted from the check that first finds no tree standing, not from the loading
    // of the level, so this call has to come before the steps.
    system.CheckLevelProgress();                   // the wait starts here
    for (int i = 0; i < 120; ++i) rt.Step(Frame);  // exactly 30 s later: not above the wait
    system.CheckLevelProgress();
    EXPECT_FALSE(system.IsCompleted());
    // One more frame of 0.25 s makes 30.25 s, which is above the wait.
    rt.Step(Frame);
    system.CheckLevelProgress();
    EXPECT_TRUE(system.IsCompleted());
    // The five trunks earn nothing. They are given up, not sold, and progress still goes to 1.
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 0);
    EXPECT_FLOAT_EQ(levelModel.CurrentProgress.Value(), 1.0f);
}

TEST_F(LevelCompletedSystemTest, ProgressCountsTreesTrunksAndLogsInSinglePrecision) {
    Level(first, 10, 4, 2, 1);
    System().CheckLevelProgress();
    // A standing tree weighs 3, a trunk 2 and a log 1: 4 * 3 + 2 * 2 + 1 = 17 of 10 * 3 = 30
    // remain, so progress is about 0.43. The comparison is exact, so the system must compute in
    // float and in this order.
    EXPECT_EQ(levelModel.CurrentProgress.Value(), (1.0f - 17.0f / 30.0f) * 0.99f);
}

TEST_F(LevelCompletedSystemTest, LastSubLevelOfTheMapOpensTheAllLevelsWindow) {
    Level(last, 1, 0, 0, 0);
    System().CheckLevelProgress();
    // This sub-level has no successor, so the window for the whole map takes the place of the
    // usual one.
    EXPECT_TRUE(IsOpen<UI::Windows::AllLevelsCompletedWindow>());
    EXPECT_FALSE(IsOpen<UI::Windows::LevelCompletedWindow>());
    EXPECT_EQ(progress.GetSubLevelProgressState(last), LevelProgressState::Completed);
}

TEST_F(LevelCompletedSystemTest, CheckWhileNoSubLevelIsLoadedDoesNothing) {
    // The tree is felled and logs are stored, so the check would complete this level if it were
    // still loaded.
    Level(first, 1, 0, 0, 0);
    Storage(4);
    // A value the check would not arrive at by itself, so any write to the progress would show.
    levelModel.CurrentProgress.SetValue(0.5f);
    levelModel.Unload();
    LevelCompletedSystem& system = System();
    system.CheckLevelProgress();
    EXPECT_FALSE(system.IsCompleted());
    EXPECT_FLOAT_EQ(levelModel.CurrentProgress.Value(), 0.5f);
    EXPECT_DOUBLE_EQ(coins.Amount.Value(), 0);
}

TEST_F(LevelCompletedSystemTest, FirstCheckRunsThirtyFramesAfterStart) {
    Level(first, 1, 0, 0, 0);
    LevelCompletedSystem& system = System(true);
    // After 29 steps the first check must not have run, although the level is ready to complete
    // from the start.
    for (int i = 0; i < 29; ++i) rt.Step(1.0 / 60);
    EXPECT_FALSE(system.IsCompleted());
    // Three steps instead of one leave some slack for the system's start: the check has to come in
    // step 30, 31 or 32.
    for (int i = 0; i < 3; ++i) rt.Step(1.0 / 60);
    EXPECT_TRUE(system.IsCompleted());
}

}  // namespace
