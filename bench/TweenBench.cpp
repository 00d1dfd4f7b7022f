#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double Dt = 1.0 / 60;

// A frame's tween step with N move tweens running (endless yoyo, mixed lengths).
void BM_TweenMoveFrame(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::TweenManager tweens;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        Engine::Transform& t = rt.CreateObject("o").GetTransform();
        tweens.DoMove(t, {float(i), 1, 2}, 0.5 + (i % 7) * 0.25).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    tweens.Step(Dt, Dt);
    for (auto _ : state) tweens.Step(Dt, Dt);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenMoveFrame)->Arg(1000);

// Hits on a pile: a punch started, played and finished, reusing pooled records.
void BM_TweenPunchStartToEnd(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::TweenManager tweens;
    std::vector<Engine::Transform*> piles;
    for (int i = 0; i < 100; ++i) piles.push_back(&rt.CreateObject("pile").GetTransform());
    for (auto _ : state) {
        for (Engine::Transform* t : piles) tweens.DoPunchScale(*t, Engine::Vector3(0.2f), 0.05);
        for (int f = 0; f < 4; ++f) tweens.Step(Dt, Dt);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(piles.size()));
}
BENCHMARK(BM_TweenPunchStartToEnd);

}  // namespace
