// One frame of a big sub-level: 1,000 trees, 200 trunks and logs, 10 storages, moving trucks.
#include "BenchGame.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/content/SubLevelSceneBuilder.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Builds a sub-level in memory, loads it through the game's scene code and forces it into a busy
// state before timing single steps of 1/60 s. Direct calls fell trees, cut trunks and fill
// storages, with seconds of simulation between them so that each stage plays out before the next
// reads the level. Only the steps of the last loop are timed.
void BM_BigSubLevelFrame(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    Bench::DataFolder dir("sublevel");
    Engine::Runtime rt;
    rt.SetDataFolder(dir.Path);
    auto content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());

    // A made-up sub-level: a 40 x 25 grid of trees and ten storages along one edge.
    auto& layout = rt.Assets().Create<Data::SubLevelLayout>("Layout_bench");
    layout.SubLevelId = "bench";
    layout.GroundMin = {-100, -60};
    layout.GroundMax = {100, 80};
    layout.BoundsMin = {-95, -55};
    layout.BoundsMax = {95, 75};
    const auto* kind = content.Layouts.at("c1-s1")->Trees[0].Kind;
    // Tree 1000 (i = 999) stands at x = -80 + 39 * 4 = 76 and y = 24 * 3 = 72, still inside the
    // bounds of 95 and 75.
    for (int i = 0; i < 1000; ++i)
        layout.Trees.push_back({i + 1, kind, {-80.0f + float(i % 40) * 4.0f, float(i / 40) * 3.0f}, 0});
    for (int s = 0; s < 10; ++s) {
        float x = -80.0f + float(s) * 17.0f;
        layout.Storages.push_back({s + 1, {x, -40}, 0, {{x + 1.5f, -38}}, {0, 2, 4, 6}});
        // Both routes share the stop beside the storage: the first ends there, the second starts
        // there. Their outer ends at x = 120 and -120 lie beyond the ground's edge at 100.
        layout.LoadingPlaces.push_back({s + 1, s + 1, {x + 2.5f, -44}, {{120, -50}, {x + 2.5f, -44}}, {{x + 2.5f, -44}, {-120, -70}}});
    }
    auto& sub = rt.Assets().Create<Data::MapSubLevel>("bench");
    sub.Id = "bench";
    sub.SceneName = "Bench";
    content.Layouts["bench"] = &layout;
    rt.Assets().EnableAll();
    Boot::RegisterGameScenes(rt, content);
    auto prefabs = Content::LevelPrefabs::Make(content);
    // The lambda holds references to locals of this function, so the scene can only be loaded
    // while they live.
    rt.Scenes().Register("Bench", [&](Engine::Scene& scene) { Content::BuildSubLevelScene(scene, content, prefabs, sub); });
    rt.Scenes().LoadScene("SharedLevelLogic");
    rt.Scenes().LoadScene("Bench");
    auto step = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) rt.Step(1.0 / 60);
    };
    step(0.1);

    auto* level = content.Level.Level;
    auto trees = level->Trees();
    for (int i = 0; i < 200; ++i) {
        // The bench fells the tree itself, so its job is taken out first.
        content.Level.Jobs->RemoveJob(trees[size_t(i)]->ChopJob());
        trees[size_t(i)]->Chop(1000, trees[size_t(i)]->GetTransform().Position() + Engine::Vector3(1, 0, 0));
    }
    step(4);
    auto trunks = level->ChoppedTrees();
    // At most half of the 200 felled trees are cut, which leaves whole trunks beside the logs; the
    // size check covers a shorter list.
    for (size_t i = 0; i < 100 && i < trunks.size(); ++i) {
        content.Level.Jobs->RemoveJob(trunks[i]->TruncateJob());
        trunks[i]->Truncate(1000);
    }
    for (auto* storage : content.Level.DropPoints->DropPoints()) storage->LogsStored.SetValue(40);
    step(3);  // the trucks are on their way

    for (auto _ : state) rt.Step(1.0 / 60);
    state.counters["trunks"] = double(level->ChoppedTrees().size());
    state.counters["logs"] = double(level->TruncatedTrees().size());
}
// 600 fixed steps are 10 s of game time, so each run times the same stretch of play.
BENCHMARK(BM_BigSubLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
