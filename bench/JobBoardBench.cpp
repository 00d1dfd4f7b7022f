/*
 * Times nearest-job lookups on a board of 1,000 jobs scattered over a 100 x 100 square. Each
 * benchmark fills a fresh board before its timed loop, so the lookup alone is measured, either
 * with a mask of types or with a single type.
 */
#include "engine/Runtime.h"
#include "game/gameplay/systems/jobs/JobSystem.h"

#include <benchmark/benchmark.h>

using namespace Gameplay::Systems::Jobs;

namespace {

// A full sub-level: standing trees, trunks, logs and a few waiting workers.
void FillBoard(JobSystem& board, int count) {
    Engine::Random random(7);
    // Chop stands twice, so of 1,000 jobs i % 5 makes 400 Chop and 200 each of Truncate, Carry and
    // Command.
    const JobType kinds[] = {JobType::Chop, JobType::Chop, JobType::Truncate, JobType::Carry, JobType::Command};
    for (int i = 0; i < count; ++i)
        board.RegisterJob(std::make_shared<Job>(kinds[i % 5], Engine::Vector2(random.Range(-50.0f, 50.0f),
                                                                              random.Range(-50.0f, 50.0f)),
                                                0.0f));
}

void BM_NearestJob(benchmark::State& state, JobType mask) {
    Engine::Runtime rt;
    auto& board = rt.Assets().Create<JobSystem>(JobSystem::AssetName);
    FillBoard(board, int(state.range(0)));
    Engine::Vector2 pos(0, 0);
    for (auto _ : state) {
        JobPtr job = board.GetNearestJob(pos, mask);
        benchmark::DoNotOptimize(job);
        // The query point steps from 0 to 40.5, then jumps back to -40, so successive lookups
        // start from different places.
        pos.x = pos.x > 40 ? -40 : pos.x + 1.5f;
    }
}
BENCHMARK_CAPTURE(BM_NearestJob, All, JobType::All)->Arg(1000);
BENCHMARK_CAPTURE(BM_NearestJob, ChopOrTruncate, JobType::Chop | JobType::Truncate)->Arg(1000);
// FillBoard registers no Invalid job, so this lookup has nothing to find.
BENCHMARK_CAPTURE(BM_NearestJob, NoMatch, JobType::Invalid)->Arg(1000);

void BM_NearestJobSingleType(benchmark::State& state) {
    Engine::Runtime rt;
    auto& board = rt.Assets().Create<JobSystem>(JobSystem::AssetName);
    FillBoard(board, int(state.range(0)));
    for (auto _ : state) {
        JobPtr job = board.GetNearestJobSingleType({3, 4}, JobType::Carry);
        benchmark::DoNotOptimize(job);
    }
}
BENCHMARK(BM_NearestJobSingleType)->Arg(1000);

}  // namespace
