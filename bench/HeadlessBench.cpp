// The real game without a window, as `--headless` runs it: one frame of the first sub-level
// with the starting worker at work, and a batch run of many game hours on disk.
#include "BenchGame.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/storage/FileStore.h"
#include "game/content/GameContent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using Bench::DiskFolder;
using Bench::StartHost;

// A frame of c1-s1 with Bob at work (the goal: 1.7 µs, 10,000 times real time), saving as
// a batch run does (atomic, no disk syncs). Steady frames allocate nothing, the autosaves' too.
void BM_HeadlessFirstSubLevelFrame(benchmark::State& state) {
    const auto dir = DiskFolder("frame");
    {
        App::GameHost host;
        if (!StartHost(host, dir, state)) return;
        App::HeadlessRunner::UseBatchWrites(host.Runtime().Files(), true);
        App::CommandLine options;
        options.Headless = true;
        App::HeadlessRunner runner(host, options);
        // The terms window holds the clock until someone accepts, as the batch runner does.
        // Booted, the sub-level open, Bob at work; two autosaves and his first logs sold, so what
        // is measured is steady play: every frame after the first uses of things, autosaves included.
        for (int s = 0; s < 65; ++s) {
            host.Advance(1);
            runner.AcceptTermsIfAsked();
        }
        if (host.Runtime().GetTime().GameTime < 1) {
            state.SkipWithError("the game clock does not run");
            return;
        }
        size_t allocations = 0, framesWithout = 0;
        for (auto _ : state) {
            Engine::Testing::AllocationGuard guard;
            host.Frame(App::GameHost::FixedStep);
            allocations += guard.Count();
            framesWithout += guard.Count() == 0 ? 1 : 0;
        }
        state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
        state.counters["frames_without_allocs"] = double(framesWithout) / double(state.iterations());
        state.counters["x_real_time"] = benchmark::Counter(double(state.iterations()) * App::GameHost::FixedStep,
                                                           benchmark::Counter::kIsRate);
        host.Quit();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFirstSubLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60 * 4);

// `--seconds 36000` (the goal: 10,000 game seconds a wall second). Arg: 1 syncs every save
// to the disk, 0 writes the same files without the syncs.
void BM_HeadlessBatchRun(benchmark::State& state) {
    const double seconds = 36000;
    const auto dir = DiskFolder("batch");
    double wall = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        App::GameHost host;
        if (!StartHost(host, dir, state)) return;
        App::CommandLine options;
        options.Headless = true;
        App::HeadlessRunner runner(host, options);
        App::HeadlessRunner::UseBatchWrites(host.Runtime().Files(), true);  // as the batch runner does
        host.Runtime().Files().SetSyncWrites(state.range(0) != 0);
        const auto begin = std::chrono::steady_clock::now();
        for (double done = 0; done < seconds; done += 1) {
            host.Advance(1);
            runner.AcceptTermsIfAsked();
            runner.ContinueAfterCompletion();
            runner.StartWaitingJobs();
        }
        host.Quit();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["game_s_per_wall_s"] = seconds * double(state.iterations()) / wall;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessBatchRun)->ArgName("sync")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

namespace {

// From nothing to the first frame of a new game without a window, as `--headless` starts
// (the goal: 15 ms): the content read, the boot scene and the first sub-level built.
void BM_HeadlessStart(benchmark::State& state) {
    const auto dir = DiskFolder("start");
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        {
            Engine::Testing::AllocationGuard guard;
            App::GameHost host;
            if (!StartHost(host, dir, state)) return;
            host.Frame(App::GameHost::FixedStep);
            allocations += guard.Count();
            state.PauseTiming();
            host.Quit();
        }
        state.ResumeTiming();
    }
    state.counters["allocs"] = double(allocations) / double(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
