/*
 * Times the delivery of values through the reactive types: a subject with direct subscribers, a
 * filtered and mapped chain, a typed message bus, and a scheduler with many timers. Subscriptions
 * are set up before timing starts. In the first three the handlers add into a local sum that is
 * handed to DoNotOptimize, which keeps the compiler from dropping their work.
 */
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine::Rx;

namespace {

// Items are values sent, not handler calls: with Arg 10 one item runs ten handlers.
void BM_SubjectOnNext(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    std::vector<Disposable> subs;
    for (int i = 0; i < state.range(0); ++i) subs.push_back(subject.Subscribe([&sum](const int& v) { sum += v; }));
    int v = 0;
    for (auto _ : state) subject.OnNext(v++);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubjectOnNext)->Arg(1)->Arg(10);

// Half the values stop at the filter: 4 goes on and adds 12, 5 ends there.
void BM_WhereSelectChain(benchmark::State& state) {
    BehaviorSubject<int> subject(0);
    long sum = 0;
    auto d = subject.AsObservable()
                 .Where([](const int& v) { return (v & 1) == 0; })
                 .Select([](const int& v) { return v * 3; })
                 .Subscribe([&sum](const int& v) { sum += v; });
    int v = 0;
    for (auto _ : state) subject.OnNext(v++);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WhereSelectChain);

// N makes each instance a separate type, which is what tells the messages apart on the bus.
template <int N>
struct Message {
    int Value = 0;
};

void BM_MessageBusPublish(benchmark::State& state) {
    MessageBus bus;
    long sum = 0;
    // Several message types registered, as in the game; one receiver on the published one.
    bus.Receive<Message<0>>().Subscribe([&sum](const Message<0>& m) { sum += m.Value; });
    bus.Receive<Message<1>>().Subscribe([&sum](const Message<1>& m) { sum += m.Value; });
    bus.Receive<Message<2>>().Subscribe([&sum](const Message<2>& m) { sum += m.Value; });
    bus.Receive<Message<3>>().Subscribe([&sum](const Message<3>& m) { sum += m.Value; });
    int v = 0;
    for (auto _ : state) bus.Publish(Message<2>{v++});
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageBusPublish);

// One frame of the scheduler's steps with 100 intervals running (periods 0.1 s to 2 s at
// 60 frames a second, so a few fire each frame).
void BM_SchedulerFrame100Intervals(benchmark::State& state) {
    Scheduler scheduler;
    long ticks = 0;
    CompositeDisposable bag;
    // The first, 0.1 s, is due about every 6 frames; the last, 1.981 s, about every 119.
    for (int i = 0; i < 100; ++i) Interval(scheduler, 0.1 + 0.019 * i).Subscribe([&ticks](const long&) { ++ticks; }).AddTo(bag);
    double now = 0;
    uint64_t frame = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        // The clock moves before the timers run, so they are judged against this frame's time.
        scheduler.SetClock(now, now, ++frame);
        scheduler.RunDueTimers();
        scheduler.RunEndOfFrame();
    }
    state.counters["ticks/frame"] = double(ticks) / double(state.iterations());
    bag.Dispose();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchedulerFrame100Intervals);

}  // namespace
