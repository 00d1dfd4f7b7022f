#include "engine/reactive/AllocationCounter.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine::Rx;
using Engine::TimeKind;
using Engine::Testing::AllocationGuard;

namespace {

// A scheduler made current for the test, driven like the frame loop drives it.
class SchedulerTest : public testing::Test {
protected:
    // One frame: game time moves by dt * timeScale, real time by dt.
    void Frame(double dt, double timeScale = 1) {
        Game += dt * timeScale;
        Real += dt;
        ++FrameNo;
        S.SetClock(Game, Real, FrameNo);
        S.RunDueTimers();
        if (LogFrames) Log.push_back("|");
        S.RunEndOfFrame();
    }
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // The log as one string, frames separated by '|'.
    std::string Joined() const {
        std::string out;
        for (auto& s : Log) out += s;
        return out;
    }

    Scheduler S;
    double Game = 0, Real = 0;
    uint64_t FrameNo = 0;
    std::vector<std::string> Log;
    bool LogFrames = true;
};

// --- Scheduler ----------------------------------------------------------------------------

TEST_F(SchedulerTest, OneShotTimersFireOnceWhenDueOnTheirClock) {
    S.Schedule(TimeKind::Game, 1.0, 0, [&] { Log.push_back("g"); });
    S.Schedule(TimeKind::Real, 1.0, 0, [&] { Log.push_back("r"); });
    S.Schedule(TimeKind::Game, -5, 0, [&] { Log.push_back("now"); });
    Frame(0.5, 0);  // game time paused
    Frame(0.5, 0);
    Frame(0.5);
    Frame(0.5);
    Frame(5);
    EXPECT_EQ(Joined(), "now|r||g||");
    EXPECT_EQ(S.PendingTimers(), 0u);
}

TEST_F(SchedulerTest, PeriodicTimerFiresAtMostOncePerFrameAndCatchesUp) {
    S.Schedule(TimeKind::Game, 1.0, 1.0, [&] { Log.push_back("t"); });
    Frame(3.5);  // three periods late: one tick now, the rest on later frames
    Frame(0);
    Frame(0);
    Frame(0);
    Frame(0.5);
    EXPECT_EQ(Joined(), "t|t|t||t|");
}

TEST_F(SchedulerTest, TimersDueTogetherFireInDueOrderThenScheduleOrder) {
    S.Schedule(TimeKind::Game, 2, 0, [&] { Log.push_back("c"); });
    S.Schedule(TimeKind::Game, 1, 0, [&] { Log.push_back("a"); });
    S.Schedule(TimeKind::Game, 1, 0, [&] { Log.push_back("b"); });
    Frame(3);
    EXPECT_EQ(Joined(), "abc|");
}

TEST_F(SchedulerTest, CancelInsideCallbacksIsSafe) {
    Scheduler::TimerId self = 0, other = 0, oneShot = 0;
    self = S.Schedule(TimeKind::Game, 1, 1, [&] {
        Log.push_back("self");
        S.Cancel(self);
        S.Cancel(other);  // due in this same frame, later in order
    });
    other = S.Schedule(TimeKind::Game, 1, 1, [&] { Log.push_back("other"); });
    oneShot = S.Schedule(TimeKind::Real, 0.5, 0, [&] {
        Log.push_back("once");
        S.Cancel(oneShot);  // already out of the table: a no-op
    });
    Frame(1);
    Frame(1);
    EXPECT_EQ(Joined(), "onceself||");
    EXPECT_EQ(S.PendingTimers(), 0u);
}

// A callback that schedules a timer already due must not make the frame loop spin.
TEST_F(SchedulerTest, TimerScheduledByATimerWaitsForTheNextFrame) {
    std::function<void()> again = [&] {
        Log.push_back("t");
        S.Schedule(TimeKind::Game, 0, 0, again);
    };
    S.Schedule(TimeKind::Game, 0, 0, again);
    S.ScheduleFrames(1, [&] { S.Schedule(TimeKind::Real, 0, 0, [&] { Log.push_back("r"); }); });
    Frames(3, 0.1);
    EXPECT_EQ(Joined(), "t|rt|t|");  // real timers run before game timers
}

TEST_F(SchedulerTest, FrameTimersCountFrames) {
    S.ScheduleFrames(2, [&] { Log.push_back("2"); });
    S.ScheduleFrames(0, [&] { Log.push_back("0"); });  // at least one frame later
    auto id = S.ScheduleFrames(1, [&] { Log.push_back("e"); }, 2);
    Frames(5, 0);
    S.Cancel(id);
    Frames(2, 0);
    EXPECT_EQ(Joined(), "0e|2|e||e|||");
}

TEST_F(SchedulerTest, EndOfFrameCallbacksAddedWhileRunningWaitAFrame) {
    S.ScheduleEndOfFrame([&] {
        Log.push_back("a");
        S.ScheduleEndOfFrame([&] { Log.push_back("b"); });
    });
    Frames(3, 0.1);
    EXPECT_EQ(Joined(), "|a|b|");
}

// --- Timer streams ------------------------------------------------------------------------

TEST_F(SchedulerTest, IntervalTicksOnePeriodAfterSubscribe) {
    Frame(5);  // the interval starts late in the game
    std::vector<long> ticks;
    auto d = Interval(S, 1.0).Subscribe([&](const long& n) {
        ticks.push_back(n);
        Log.push_back(std::to_string(n));
    });
    Frame(0.5);
    Frame(0.5);  // t = 6: first tick
    Frame(1);
    Frame(2.5);  // late: one tick now, one on the next frame
    Frame(0);
    d.Dispose();
    Frame(5);
    EXPECT_EQ(Joined(), "||0|1|2|3||");
    EXPECT_EQ(S.PendingTimers(), 0u);
}

TEST_F(SchedulerTest, IntervalDisposedInsideItsOwnCallback) {
    Disposable d;
    int ticks = 0;
    d = Interval(S, 1.0, TimeKind::Real).Subscribe([&](const long&) {
        if (++ticks == 2) d.Dispose();
    });
    Frames(5, 1.0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(S.PendingTimers(), 0u);

    // A one-shot disposed from inside: the completion still runs, nothing else.
    Disposable t;
    int completed = 0;
    t = Timer(S, 1.0).Subscribe([&](const long&) { t.Dispose(); }, [&] { ++completed; });
    Frames(2, 1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SchedulerTest, TimerStreamsOnGameAndRealTime) {
    std::vector<std::string> got;
    auto tag = [&](std::string name) {
        return Observer<long>{[&got, name](const long& n) { got.push_back(name + std::to_string(n)); },
                              [&got, name] { got.push_back(name + "!"); }};
    };
    Timer(S, 2.0).Subscribe(tag("once"));
    Timer(S, 1.0, 2.0, TimeKind::Real).Subscribe(tag("real"));
    Interval(S, 1.0).Subscribe(tag("game"));
    Frame(1, 0);  // paused game: only real time moves
    Frame(1, 1);
    Frame(1, 1);
    Frame(1, 1);
    EXPECT_EQ(got, (std::vector<std::string>{"real0", "game0", "real1", "once0", "once!", "game1", "game2"}));
}

TEST_F(SchedulerTest, FrameStreams) {
    std::vector<std::string> got;
    TimerFrame(S, 2).Subscribe([&](const long& n) { got.push_back("t" + std::to_string(n)); },
                            [&] { got.push_back("t!"); });
    auto every = EveryFrame(S).Subscribe([&](const long& n) { got.push_back("e" + std::to_string(n)); });
    Frames(3, 0);
    every.Dispose();
    Frames(2, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"e0", "t0", "t!", "e1", "e2"}));
    EXPECT_EQ(S.PendingTimers(), 0u);
}

TEST_F(SchedulerTest, ASubscriptionMadeAfterItsSchedulerWentGetsNoTicks) {
    auto gone = std::make_unique<Scheduler>();
    auto ticking = Interval(*gone, 1);
    gone.reset();
    int ticks = 0;
    auto d = ticking.Subscribe([&](const long&) { ++ticks; });
    Frames(3, 1);
    d.Dispose();
    EXPECT_EQ(ticks, 0);
}

// A subscription cancels on the scheduler it was made on (timer ids repeat across
// schedulers), even after its scheduler is gone.
TEST_F(SchedulerTest, DisposalCancelsOnTheSchedulerOfTheSubscription) {
    int mine = 0, theirs = 0;
    auto d = Interval(S, 1).Subscribe([&](const long&) { ++mine; });
    auto frameSub = EveryFrame(S).Subscribe([&](const long&) { ++mine; });
    auto other = std::make_unique<Scheduler>();
    auto o1 = Interval(*other, 1).Subscribe([&](const long&) { ++theirs; });
    auto o2 = EveryFrame(*other).Subscribe([&](const long&) { ++theirs; });
    d.Dispose();
    frameSub.Dispose();
    other->SetClock(1, 1, 1);
    other->RunDueTimers();
    EXPECT_EQ(theirs, 2);
    Frame(1);
    EXPECT_EQ(mine, 0);

    other.reset();
    o1.Dispose();  // its scheduler is gone: nothing to cancel
    o2.Dispose();

    auto temp = std::make_unique<Scheduler>();
    auto late = TimerFrame(*temp, 1).Subscribe([](const long&) {});
    temp.reset();
    late.Dispose();
}

// --- Frame operators ----------------------------------------------------------------------

TEST_F(SchedulerTest, BatchFrameDeliversAFramesItemsOnceAtItsEnd) {
    Subject<int> s;
    std::vector<std::vector<int>> batches;
    auto d = s.AsObservable().BatchFrame(S).Subscribe([&](const std::vector<int>& b) {
        batches.push_back(b);
        Log.push_back("b");
    });
    S.ScheduleEndOfFrame([&] { Log.push_back("x"); });  // queued before the batch
    s.OnNext(1);
    s.OnNext(2);
    Frame(0.1);
    Frame(0.1);  // nothing collected: nothing delivered
    s.OnNext(3);
    Frame(0.1);
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(Joined(), "|xb||b");

    s.OnNext(4);
    d.Dispose();  // before the end of the frame: the batch is dropped
    Frame(0.1);
    EXPECT_EQ(batches.size(), 2u);
    EXPECT_FALSE(s.HasObservers());
}

TEST_F(SchedulerTest, BatchFrameDeliversPendingItemsBeforeCompleting) {
    Subject<int> s, quiet;
    std::vector<std::string> got;
    auto tag = [&](const std::vector<int>& b) { got.push_back(std::to_string(b.size())); };
    s.AsObservable().BatchFrame(S).Subscribe(tag, [&] { got.push_back("done"); });
    quiet.AsObservable().BatchFrame(S).Subscribe(tag, [&] { got.push_back("quiet done"); });
    s.OnNext(1);
    s.OnNext(2);
    s.OnCompleted();
    quiet.OnCompleted();
    EXPECT_EQ(got, (std::vector<std::string>{"quiet done"}));
    Frame(0.1);
    EXPECT_EQ(got, (std::vector<std::string>{"quiet done", "2", "done"}));
}

// An item emitted by the batch's own observer belongs to the next frame's batch.
TEST_F(SchedulerTest, BatchFrameItemsEmittedWhileDeliveringWaitForTheNextFrame) {
    Subject<int> s;
    std::vector<std::vector<int>> batches;
    s.AsObservable().BatchFrame(S).Subscribe([&](const std::vector<int>& b) {
        batches.push_back(b);
        if (b.front() < 3) s.OnNext(b.front() + 1);
    });
    s.OnNext(1);
    Frames(4, 0.1);
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{1}, {2}, {3}}));
}

// A batch whose scheduler is destroyed has no frame end to wait for: nothing more comes,
// and nothing breaks.
TEST_F(SchedulerTest, BatchFrameOutlivesItsScheduler) {
    Subject<int> s;
    std::vector<std::vector<int>> batches;
    auto temp = std::make_unique<Scheduler>();
    auto d = s.AsObservable().BatchFrame(*temp).Subscribe([&](const std::vector<int>& b) { batches.push_back(b); });
    s.OnNext(1);
    temp.reset();
    s.OnNext(2);
    Frame(0.1);
    d.Dispose();
    EXPECT_TRUE(batches.empty());
}

TEST_F(SchedulerTest, DelayFrameDeliversLaterInOrder) {
    Subject<std::string> s;
    auto d = s.AsObservable().DelayFrame(S, 2).Subscribe([&](const std::string& v) { Log.push_back(v); });
    auto once = s.AsObservable().DelayFrame(S, 0).Take(1).Subscribe([&](const std::string& v) {
        Log.push_back("first:" + v);
    });
    s.OnNext("a");
    s.OnNext("b");
    Frame(0);
    s.OnNext("c");
    Frame(0);
    Frame(0);
    s.OnNext("d");
    d.Dispose();  // pending "d" is dropped
    Frames(3, 0);
    EXPECT_EQ(Joined(), "first:a|ab|c||||");
    EXPECT_EQ(S.PendingTimers(), 0u);
}

TEST_F(SchedulerTest, DelayFrameDeliversPendingItemsBeforeCompleting) {
    Subject<int> s;
    std::vector<std::string> got;
    s.AsObservable().DelayFrame(S, 1).Subscribe([&](const int& v) { got.push_back(std::to_string(v)); },
                                             [&] { got.push_back("done"); });
    s.OnNext(1);
    s.OnCompleted();
    EXPECT_TRUE(got.empty());
    Frame(0);
    EXPECT_EQ(got, (std::vector<std::string>{"1", "done"}));
}

// An observer that disposes the subscription from inside a delayed delivery gets nothing more.
TEST_F(SchedulerTest, DelayFrameDisposedWhileDelivering) {
    Subject<int> s;
    Disposable d;
    std::vector<int> got;
    d = s.AsObservable().DelayFrame(S, 1).Subscribe([&](const int& v) {
        got.push_back(v);
        d.Dispose();
    });
    s.OnNext(1);
    s.OnNext(2);
    Frames(2, 0);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_EQ(S.PendingTimers(), 0u);
}

// Timer slots are reused: an old id must not reach the timer that took its slot.
TEST_F(SchedulerTest, AStaleIdCancelsNothingOnceItsSlotServesAnotherTimer) {
    Scheduler::TimerId first = S.Schedule(TimeKind::Game, 0.5, 0, [&] { Log.push_back("a"); });
    Frame(1);
    Scheduler::TimerId second = S.Schedule(TimeKind::Game, 0.5, 0, [&] { Log.push_back("b"); });
    Scheduler::TimerId third = S.ScheduleFrames(1, [&] { Log.push_back("c"); });
    EXPECT_NE(second, first);
    EXPECT_NE(third, first);
    S.Cancel(first);
    S.Cancel(first);
    EXPECT_EQ(S.PendingTimers(), 2u);
    Frame(1);
    EXPECT_EQ(Joined(), "a|cb|");
    EXPECT_EQ(S.PendingTimers(), 0u);
}

// --- Allocation ---------------------------------------------------------------------------

TEST_F(SchedulerTest, SteadyFramesAllocateNothing) {
    long sum = 0;
    CompositeDisposable bag;
    for (int i = 0; i < 10; ++i) Interval(S, 0.05 * (i + 1)).Subscribe([&](const long& n) { sum += n; }).AddTo(bag);
    Interval(S, 0.5, TimeKind::Real).Subscribe([&](const long& n) { sum += n; }).AddTo(bag);
    EveryFrame(S).Subscribe([&](const long& n) { sum += n; }).AddTo(bag);

    // Frame operators fed every frame and every few frames.
    Subject<int> each, sometimes;
    auto feed = EveryFrame(S).Subscribe([&](const long& n) {
        each.OnNext(int(n));
        if (n % 7 == 0) sometimes.OnNext(int(n));
    });
    feed.AddTo(bag);
    each.AsObservable().BatchFrame(S).Subscribe([&](const std::vector<int>& b) { sum += long(b.size()); }).AddTo(bag);
    each.AsObservable().DelayFrame(S, 2).Subscribe([&](const int& v) { sum += v; }).AddTo(bag);
    sometimes.AsObservable().BatchFrame(S).Subscribe([&](const std::vector<int>& b) { sum += long(b.size()); }).AddTo(bag);
    sometimes.AsObservable().DelayFrame(S, 3).Subscribe([&](const int& v) { sum += v; }).AddTo(bag);

    LogFrames = false;
    Frames(120, 1.0 / 60);  // warm up
    AllocationGuard guard;
    Frames(600, 1.0 / 60);
    const size_t count = guard.Count();
    EXPECT_EQ(count, 0u);
    EXPECT_GT(sum, 0);
}

// Short one-shot timers made and fired on every frame, the way sounds release their sources.
TEST_F(SchedulerTest, AStreamOfOneShotTimersAllocatesNothingOnceWarm) {
    int fired = 0;
    int* counter = &fired;
    auto schedule = [&] {
        for (int i = 0; i < 5; ++i) S.Schedule(TimeKind::Game, 0.02 * i, 0, [counter] { ++*counter; });
        Scheduler::TimerId dropped = S.Schedule(TimeKind::Real, 1, 0, [counter] { *counter += 100; });
        S.Cancel(dropped);
    };
    LogFrames = false;
    // A cancelled timer's heap entry waits until it is due: warm up past that second.
    for (int i = 0; i < 90; ++i) {
        schedule();
        Frame(1.0 / 60);
    }
    AllocationGuard guard;
    for (int i = 0; i < 300; ++i) {
        schedule();
        Frame(1.0 / 60);
    }
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_GT(fired, 1900);
    EXPECT_LE(fired, 390 * 5) << "a cancelled timer fired";
}

}  // namespace
