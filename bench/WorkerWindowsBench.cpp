// One frame of a sub-level with 100 workers, each with its overhead display, while the worker
// detail window is open on one of them with its portrait rig filming. The workers carry logs,
// so the displays' countdowns tick. Reports allocations per steady frame.
#include "BenchGame.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InterfaceTree.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/content/SubLevelSceneBuilder.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/lumberjacks/CharacterPreviewRenderer.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"
#include "game/ui/windows/WindowManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using Gameplay::View::Lumberjacks::LumberjackView;
using UI::Windows::Lumberjacks::Detail::LumberjackDetailWindow;

// Hires a crew, loads the UI and level scenes, accepts the terms, opens the detail window on the
// first worker and lets 30 s of play pass before any timing. The timed loop then steps one frame
// per iteration and counts that frame's allocations. The order matters: the clock has to run
// before the crew can work, and the window has to be open before the warm-up so that its opening
// cost stays out of the figures.
constexpr int WorkerCount = 100;
constexpr double Frame = 1.0 / 60;

void BM_WorkerDisplaysAndDetailWindowFrame(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    Bench::DataFolder dir("worker-windows");
    Engine::Runtime rt;
    rt.SetDataFolder(dir.Path);
    auto game = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
    auto& layout = rt.Assets().Create<Data::SubLevelLayout>("Layout_windows");
    layout.SubLevelId = "windows";
    layout.GroundMin = {-100, -70};
    layout.GroundMax = {100, 70};
    layout.BoundsMin = {-95, -65};
    layout.BoundsMax = {95, 65};
    layout.SpawnPoint = {0, -50};
    const auto* kind = game.Layouts.at("c1-s1")->Trees[0].Kind;
    // The last tree (i = 999) stands at x = -88 + 39 * 4.5 = 87.5 and y = -40 + 24 * 4.2 = 60.8,
    // within the bounds of 95 and 65. The first row at y = -40 leaves the strip south of it to the
    // spawn point and the storages.
    for (int i = 0; i < 1000; ++i)
        layout.Trees.push_back({i + 1, kind, {-88.0f + float(i % 40) * 4.5f, -40.0f + float(i / 40) * 4.2f}, 0});
    for (int s = 0; s < 3; ++s) {
        float x = -60.0f + float(s) * 60.0f;
        layout.Storages.push_back({s + 1, {x, -58}, 0, {{x + 1.5f, -56}}, {0, 2, 4, 6}});
        layout.LoadingPlaces.push_back({s + 1, s + 1, {x + 2.5f, -62}, {{120, -68}, {x + 2.5f, -62}}, {{x + 2.5f, -62}, {-120, -69}}});
    }
    auto& sub = rt.Assets().Create<Data::MapSubLevel>("windows");
    sub.Id = "windows";
    sub.SceneName = "Windows";
    game.Layouts["windows"] = &layout;
    rt.Assets().EnableAll();
    // The crew is hired before the scenes load, so it is already in the workforce when the level
    // starts.
    for (int i = 0; i < WorkerCount; ++i) game.Workforce->AddActiveLumberjack(game.Workforce->StartingLumberjack);
    Boot::RegisterGameScenes(rt, game);
    auto prefabs = std::make_unique<Content::LevelPrefabs>(Content::LevelPrefabs::Make(game));
    rt.Scenes().Register("Windows", [&](Engine::Scene& scene) { Content::BuildSubLevelScene(scene, game, *prefabs, sub); });
    rt.Scenes().LoadScene("SharedUI");
    rt.Scenes().LoadScene("SharedLevelLogic");
    rt.Scenes().LoadScene("Windows");
    auto step = [&](double seconds) {
        // Adding 0.5 rounds to the nearest frame. A quotient that lands just under a whole number
        // would otherwise lose one: step(30) must give 1800 frames, and step(Frame) exactly one.
        for (int i = 0; i < int(seconds / Frame + 0.5); ++i) rt.Step(Frame);
    };
    step(Frame);
    // The terms window of a first start opens a few frames in and holds the clock until accepted.
    for (int i = 0; i < 30; ++i) {
        step(Frame);
        // The click is repeated after each of the 30 frames because the frame in which the window
        // opens is not fixed; the result is ignored, so a click that finds nothing does not end
        // the run.
        Engine::UI::ClickPath(rt, App::HeadlessRunner::AcceptTermsPath);
    }
    // With this much room the storages do not fill up during the run, so deliveries can go on.
    for (auto* storage : game.Level.DropPoints->DropPoints()) storage->LogsCapacity.SetValue(1000000);
    auto* manager = UI::Windows::WindowManager::Instance(rt);
    auto* window = manager ? manager->OpenWindow<LumberjackDetailWindow>() : nullptr;
    // A missing manager and a window that failed to open end here alike, before the timed loop
    // starts.
    if (!window) {
        state.SkipWithError("no detail window");
        return;
    }
    window->Init(game.Workforce->ActiveLumberjacks.front(), LumberjackDetailWindow::Type::Active);
    step(30);  // most workers carry logs by now
    // About 30.5 s have been stepped by now, so 29 leaves some slack. A clock still held by the
    // terms window would be far below it, and the loop would time a standing game.
    if (rt.GetTime().GameTime < 29) {
        state.SkipWithError("the game clock does not run");
        return;
    }

    size_t allocations = 0, worst = 0, steadyFrames = 0;
    for (auto _ : state) {
        // A new guard for each iteration makes its count cover this one step only.
        Engine::Testing::AllocationGuard guard;
        rt.Step(Frame);
        allocations += guard.Count();
        if (guard.Count() > worst) worst = guard.Count();
        if (guard.Count() == 0) ++steadyFrames;
    }
    int carrying = 0;
    // Counted once after the loop, so this is the state at the last frame and not an average.
    for (auto* hud : rt.Scenes().FindObjectsOfType<Gameplay::View::Lumberjacks::LumberjackHudUi>())
        carrying += hud->CarryShown ? 1 : 0;
    state.counters["displays_counting_down"] = carrying;
    state.counters["portraits"] = Gameplay::View::Lumberjacks::CharacterPreviewRenderer::RenderersActive(rt);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["worst_allocs"] = double(worst);
    // A share from 0 to 1: 540 frames without allocations out of 600 give 0.9.
    state.counters["frames_without_allocs"] = double(steadyFrames) / double(state.iterations());
}
BENCHMARK(BM_WorkerDisplaysAndDetailWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
