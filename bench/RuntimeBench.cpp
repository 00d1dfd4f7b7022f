/*
 * Times Runtime::Step on a scene where little happens: a tenth of the objects tick, and one
 * interval waits in the scheduler. Ten untimed steps come first.
 */
#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : Engine::Component {
    Ticker() { _usesUpdate = true; }
    int Ticks = 0;
    void Update() override { ++Ticks; }
};

// An idle frame: a scene of objects, a few per-frame components, an autosave-like interval.
void BM_IdleFrame(benchmark::State& state) {
    Engine::Runtime rt;
    rt.Scenes().Register("Bench", [&](Engine::Scene& s) {
        for (int i = 0; i < int(state.range(0)); ++i) {
            auto& o = s.CreateObject("o");
            // Objects 0, 10, 20 and so on: 100 tickers for Arg 1000.
            if (i % 10 == 0) o.AddComponent<Ticker>();
        }
    });
    rt.Scenes().LoadScene("Bench");
    int saves = 0;
    // 30 s is 1,800 steps of 1/60 s, so few steps run the handler.
    auto d = Engine::Rx::Interval(rt.GetScheduler(), 30).Subscribe([&](const long&) { ++saves; });
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60);
    for (auto _ : state) rt.Step(1.0 / 60);
    benchmark::DoNotOptimize(saves);
    d.Dispose();
}
BENCHMARK(BM_IdleFrame)->Arg(100)->Arg(1000);

}  // namespace
