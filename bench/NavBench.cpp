/*
 * Measures two costs of navigation: building a mesh from generated obstacles, and stepping a crowd
 * of agents over a built mesh. Both benches take their obstacles from one generator with a fixed
 * seed, which keeps the layout the same from run to run. The crowd bench builds the world, adds
 * its agents, walks them through a warm-up and clears its sums just before timing, so its counters
 * describe the timed steps.
 */
#include "engine/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// A large sub-level: 200 x 140 m with a forest of trees and a few storages.
Engine::NavMeshInput Forest(int trees) {
    Engine::NavMeshInput input;
    input.GroundMin = {-100, -70};
    input.GroundMax = {100, 70};
    std::mt19937 rng(7);
    // Centres stay 2 m inside the ground's edges, so a circle of radius 0.5 never hangs over one.
    // Obstacles may overlap, as nothing checks for it.
    std::uniform_real_distribution<float> x(-98, 98), z(-68, 68), yaw(0, 90);
    for (int i = 0; i < trees; ++i) input.Obstacles.push_back(Engine::NavObstacle::Circle({x(rng), 0, z(rng)}, 0.5f));
    for (int i = 0; i < 8; ++i)
        input.Obstacles.push_back(Engine::NavObstacle::Box({x(rng), 0, z(rng)}, {3, 2}, yaw(rng)));
    return input;
}

// The input is made before the loop, so generating it is not timed. Arg 0 still has the eight
// boxes.
void BM_NavMeshBuild(benchmark::State& state) {
    const Engine::NavMeshInput input = Forest(int(state.range(0)));
    const Engine::NavMeshSettings settings;
    std::string error;
    for (auto _ : state) {
        auto mesh = Engine::NavMesh::Build(input, settings, error);
        if (!mesh) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(mesh);
    }
    state.SetLabel("200 x 140 m");
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// Args: walkers, and agents standing still among them (the choppers). A walker that
// arrives is sent on at once, so every timed step moves range(0) agents.
void BM_NavCrowdStep(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::NavWorld& world = rt.Navigation();
    rt.Scenes().Register("Bench", [](Engine::Scene&) {});
    rt.Scenes().LoadScene("Bench");
    Engine::NavMeshSettings settings;
    // Room for walkers and still agents together: 100 for the run {20, 80}.
    settings.MaxAgents = int(state.range(0) + state.range(1));
    if (!world.Build(Forest(1000), settings)) {
        state.SkipWithError("mesh not built");
        return;
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-90, 90), z(-60, 60);
    std::vector<Engine::NavAgent*> walkers;
    for (int i = 0; i < int(state.range(0) + state.range(1)); ++i) {
        auto& go = rt.CreateObject("worker");
        go.GetTransform().SetPosition({x(rng), 0, z(rng)});
        auto& agent = go.AddComponent<Engine::NavAgent>();
        agent.SetStoppingDistance(0.3f);
        if (i < state.range(0)) {
            walkers.push_back(&agent);
            agent.SetDestination({x(rng), 0, z(rng)});
        }
    }
    // How good the paths are: metres walked against the straight lines of the trips done.
    std::vector<Engine::Vector3> from(walkers.size()), last(walkers.size());
    double walked = 0, straight = 0;
    int trips = 0;
    auto flat = [](const Engine::Vector3& a, const Engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    for (size_t i = 0; i < walkers.size(); ++i) from[i] = last[i] = walkers[i]->GetTransform().Position();
    auto step = [&] {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Engine::NavAgent* agent = walkers[i];
            const Engine::Vector3 at = agent->GetTransform().Position();
            walked += flat(at, last[i]);
            last[i] = at;
            // Arrived: no path is being computed, and there is none or at most 0.3 m of it is
            // left. An agent without a path gets a new goal but counts as no trip.
            if (!agent->PathPending() && (!agent->HasPath() || agent->RemainingDistance() <= agent->StoppingDistance())) {
                if (agent->HasPath()) {
                    straight += flat(from[i], at);
                    ++trips;
                }
                from[i] = at;
                agent->SetDestination({x(rng), 0, z(rng)});
            }
        }
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) step();
    const uint64_t updates = world.CrowdUpdates();
    // Starting points and last positions are kept, so the first timed step adds just the distance
    // since the last warm-up step.
    walked = straight = 0;
    trips = 0;
    for (auto _ : state) step();
    state.counters["updates_per_step"] = double(world.CrowdUpdates() - updates) / double(state.iterations());
    // With no walkers, as in {0, 20}, no trip ends, and the divisions by straight and by the
    // walker count are skipped.
    if (trips > 0) {
        state.counters["trips"] = trips;
        state.counters["walked_per_straight_m"] = walked / straight;
        // 300 m by 20 walkers in 600 steps (10 s) gives 1.5.
        state.counters["speed_m_s"] = walked / (double(state.iterations()) / 60.0 * double(walkers.size()));
    }
    state.SetLabel("1,000 trees");
}
BENCHMARK(BM_NavCrowdStep)->ArgNames({"walking", "still"})->Args({20, 0})->Args({20, 80})->Args({0, 20})->Args({1, 0})->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
