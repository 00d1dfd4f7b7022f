// One frame of a sub-level with 100 workers among 1,000 trees (and 1,000 among 10,000): the
// worker graph, the job board and the navigation crowd all run. A second case keeps the
// workers walking long routes with their graphs stopped, which separates steady walking from
// job events. A third measures how long workers wait for their paths.
#include "BenchGame.h"
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/content/SubLevelSceneBuilder.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Gameplay::View::LevelView;
using Gameplay::View::Lumberjacks::LumberjackView;

constexpr int WorkerCount = 100;
constexpr double Frame = 1.0 / 60;

// A real sub-level scene from a made-up layout: a forest of `trees` in rows of 40 (100 for
// 10,000), three storages with room for any number of logs along the south edge, and
// `workers` workers.
struct WorkersLevel {
    Bench::DataFolder Dir;
    Engine::Runtime Rt;
    Content::GameContent Game;
    LevelView* View = nullptr;
    std::vector<LumberjackView*> Workers;

    explicit WorkersLevel(int workers = WorkerCount, int trees = 1000)
        : Dir("workers-" + std::to_string(workers) + "-" + std::to_string(trees)), _workers(workers) {
        Engine::Log::SetEnabled(false);
        Rt.SetDataFolder(Dir.Path);
        Game = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, Rt.Assets());

        auto& layout = Rt.Assets().Create<Data::SubLevelLayout>("Layout_workers");
        layout.SubLevelId = "workers";
        const int perRow = trees > 1000 ? 100 : 40;
        const int rows = (trees + perRow - 1) / perRow;
        const float halfX = std::max(100.0f, 12.0f + float(perRow) * 2.25f);
        const float top = -40.0f + float(rows) * 4.2f;
        layout.GroundMin = {-halfX, -70};
        layout.GroundMax = {halfX, std::max(70.0f, top + 10.0f)};
        layout.BoundsMin = {-halfX + 5, -65};
        layout.BoundsMax = {halfX - 5, layout.GroundMax.y - 5};
        layout.SpawnPoint = {0, -50};
        const auto* kind = Game.Layouts.at("c1-s1")->Trees[0].Kind;
        const float left = -float(perRow) * 2.25f + 2.0f;
        for (int i = 0; i < trees; ++i)
            layout.Trees.push_back({i + 1, kind, {left + float(i % perRow) * 4.5f, -40.0f + float(i / perRow) * 4.2f}, 0});
        for (int s = 0; s < 3; ++s) {
            float x = -60.0f + float(s) * 60.0f;
            layout.Storages.push_back({s + 1, {x, -58}, 0, {{x + 1.5f, -56}}, {0, 2, 4, 6}});
            layout.LoadingPlaces.push_back(
                {s + 1, s + 1, {x + 2.5f, -62}, {{120, -68}, {x + 2.5f, -62}}, {{x + 2.5f, -62}, {-120, -69}}});
        }
        auto& sub = Rt.Assets().Create<Data::MapSubLevel>("workers");
        sub.Id = "workers";
        sub.SceneName = "Workers";
        Game.Layouts["workers"] = &layout;
        Rt.Assets().EnableAll();

        auto* workforce = Game.Workforce;
        for (int i = 0; i < workers; ++i) workforce->AddActiveLumberjack(workforce->StartingLumberjack);

        Boot::RegisterGameScenes(Rt, Game);
        _prefabs = std::make_unique<Content::LevelPrefabs>(Content::LevelPrefabs::Make(Game));
        Rt.Scenes().Register("Workers", [this, &sub](Engine::Scene& scene) {
            Content::BuildSubLevelScene(scene, Game, *_prefabs, sub);
        });
        Rt.Scenes().LoadScene("SharedLevelLogic");
        Rt.Scenes().LoadScene("Workers");
        Step(Frame);

        View = Rt.Scenes().FindObjectOfType<LevelView>();
        if (View)
            for (const auto& worker : workforce->ActiveLumberjacks)
                if (auto* v = View->ViewOf(worker)) Workers.push_back(v);
        for (auto* storage : Game.Level.DropPoints->DropPoints()) storage->LogsCapacity.SetValue(1000000);
    }

    void Step(double seconds) {
        for (int i = 0; i < int(seconds / Frame + 0.5); ++i) Rt.Step(Frame);
    }

    // Ready for timing: the scene is there and every worker was spawned.
    bool Ready(benchmark::State& state) const {
        if (!View || Workers.size() != size_t(_workers)) {
            state.SkipWithError("the workers were not spawned");
            return false;
        }
        return true;
    }

    int CountIn(std::initializer_list<std::string_view> states) const {
        int n = 0;
        for (auto* w : Workers)
            for (auto s : states)
                if (w->Fsm() && w->Fsm()->CurrentStateName() == s) ++n;
        return n;
    }

    int Walking() const {
        int n = 0;
        for (auto* w : Workers)
            if (w->Agent() && w->Agent()->HasPath() && w->Agent()->RemainingDistance() > w->Agent()->StoppingDistance()) ++n;
        return n;
    }

    // Still waiting for their paths.
    int Pending() const {
        int n = 0;
        for (auto* w : Workers)
            if (w->Agent() && w->Agent()->PathPending()) ++n;
        return n;
    }

    // Workers the crowd left out (each takes no job then).
    int OffMesh() const {
        int n = 0;
        for (auto* w : Workers)
            if (w->Agent() && !w->Agent()->IsOnNavMesh()) ++n;
        return n;
    }

private:
    std::unique_ptr<Content::LevelPrefabs> _prefabs;
    int _workers;
};

// Times each frame and counts its allocations; reports both per frame.
void TimeFrames(benchmark::State& state, WorkersLevel& level) {
    size_t allocations = 0, worstAllocations = 0;
    double totalMs = 0, worstMs = 0;
    for (auto _ : state) {
        size_t frameAllocations = 0;
        auto begin = std::chrono::steady_clock::now();
        {
            Engine::Testing::AllocationGuard guard;
            level.Rt.Step(Frame);
            frameAllocations = guard.Count();
        }
        auto end = std::chrono::steady_clock::now();
        allocations += frameAllocations;
        if (frameAllocations > worstAllocations) worstAllocations = frameAllocations;
        double ms = std::chrono::duration<double, std::milli>(end - begin).count();
        totalMs += ms;
        if (ms > worstMs) worstMs = ms;
    }
    const double frames = double(state.iterations());
    state.counters["ms_per_frame"] = totalMs / frames;
    state.counters["worst_ms"] = worstMs;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["worst_allocs"] = double(worstAllocations);
    state.counters["walking"] = double(level.Walking());
    state.counters["path_pending"] = double(level.Pending());
}

// Arg: seconds of work before timing. After 10 s most workers walk to trees or chop; after
// 30 s most carry logs to the storages while the rest fell and cut. Both stay clear of the
// level's first save (60 s in), a one-off hitch of its own.
void BM_WorkersAtWorkFrame(benchmark::State& state) {
    WorkersLevel level;
    if (!level.Ready(state)) return;
    level.Step(double(state.range(0)));
    TimeFrames(state, level);
    state.counters["idle"] = double(level.CountIn({"Idle", "Wander", "SelectJob"}));
    state.counters["chop_cut"] = double(level.CountIn({"Chop", "WaitForFall", "Truncate", "WaitForStart"}));
    state.counters["carry"] = double(level.CountIn({"CarryToStorage"}));
}
BENCHMARK(BM_WorkersAtWorkFrame)->Arg(10)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(600);

// 1,000 workers among 10,000 trees. Arg: seconds of work before timing. After 10 s nearly all
// walk to their first trees; after 40 s most fell and cut while the rest walk and carry.
void BM_ThousandWorkersFrame(benchmark::State& state) {
    WorkersLevel level(1000, 10000);
    if (!level.Ready(state)) return;
    level.Step(double(state.range(0)));
    TimeFrames(state, level);
    state.counters["off_mesh"] = double(level.OffMesh());
    state.counters["idle"] = double(level.CountIn({"Idle", "Wander", "SelectJob"}));
    state.counters["chop_cut"] = double(level.CountIn({"Chop", "WaitForFall", "Truncate", "WaitForStart"}));
    state.counters["carry"] = double(level.CountIn({"CarryToStorage"}));
    auto& nav = level.Rt.Navigation();
    state.counters["in_crowd_update"] = double(nav.ActiveAgents());
    state.counters["update_groups"] = double(nav.UpdateGroups());
}
BENCHMARK(BM_ThousandWorkersFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(300);

// From a job to the first step: the game seconds each worker waits from choosing its job (the
// agent's SetDestination) until its path is in and it walks, over the first seconds of play
// (Args: workers, trees, seconds). Paths asked for and not in at the end are counted apart.
void BM_PathWait(benchmark::State& state) {
    const int workers = int(state.range(0)), trees = int(state.range(1));
    WorkersLevel level(workers, trees);
    if (!level.Ready(state)) return;
    std::vector<uint32_t> seen(level.Workers.size(), 0);
    std::vector<float> waits;
    waits.reserve(size_t(workers) * 64);
    const int frames = int(double(state.range(2)) / Frame + 0.5);
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            // The level's first frame (in its constructor) found paths too: seen from 0.
            for (size_t i = 0; i < level.Workers.size(); ++i) {
                const Engine::NavAgent* agent = level.Workers[i]->Agent();
                if (agent && agent->PathsFound() != seen[i]) {
                    seen[i] = agent->PathsFound();
                    waits.push_back(agent->LastPathWait());
                }
            }
            level.Rt.Step(Frame);
        }
    }
    const int stillWaiting = level.Pending();
    if (waits.empty()) {
        state.SkipWithError("no worker got a path");
        return;
    }
    std::sort(waits.begin(), waits.end());
    auto at = [&](double q) { return double(waits[std::min(waits.size() - 1, size_t(q * double(waits.size())))]); };
    state.counters["p50_s"] = at(0.50);
    state.counters["p95_s"] = at(0.95);
    state.counters["max_s"] = double(waits.back());
    state.counters["paths"] = double(waits.size());
    state.counters["still_waiting"] = double(stillWaiting);
}
BENCHMARK(BM_PathWait)
    ->ArgNames({"workers", "trees", "seconds"})
    ->Args({10, 1000, 60})
    ->Args({100, 1000, 60})
    ->Args({1000, 10000, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_WorkersWalkingFrame(benchmark::State& state) {
    WorkersLevel level;
    if (!level.Ready(state)) return;
    level.Step(10);  // the crew spread over the forest
    // Then no graph and no jobs: each worker crosses to a far corner of the forest, a walk
    // longer than the timed frames, so those are steady walking only.
    for (LumberjackView* w : level.Workers) {
        w->Fsm()->Stop();
        const Engine::Vector3 at = w->GetTransform().Position();
        w->Agent()->SetSpeed(w->NormalSpeed());
        w->Agent()->SetDestination({at.x > 0 ? -88.0f : 88.0f, 0, at.z > 5 ? -48.0f : 62.0f});
    }
    level.Step(1);  // paths found
    TimeFrames(state, level);
}
BENCHMARK(BM_WorkersWalkingFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
