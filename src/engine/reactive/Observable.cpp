/*
 * Builds timer and frame streams on a Scheduler. Nothing is scheduled until someone subscribes;
 * each subscription gets its own entry, and disposing it cancels that entry. The streams hold only
 * a weak handle, so one can outlive its scheduler: subscribing then delivers nothing.
 */
#include "engine/reactive/Observable.h"

namespace Engine::Rx {
namespace {
// Cancels on the scheduler the subscription was made on, if it still exists.
Disposable CancelOn(Scheduler& s, Scheduler::TimerId id) {
    return Disposable([weak = s.WeakHandle(), id] {
        if (auto sc = weak.lock()) sc->Cancel(id);
    });
}

Observable<long> Periodic(Scheduler& scheduler, double due, double period, TimeKind kind) {
    return Observable<long>([weak = scheduler.WeakHandle(), due, period, kind](Observer<long> o) {
        auto s = weak.lock();
        if (!s) return Disposable([] {});
        // Made per subscription, so every subscriber counts from 0.
        auto count = std::make_shared<long>(0);
        auto id = s->Schedule(kind, due, period, [o, count, period] {
            o.Next((*count)++);
            // With no period the timer fires once: the observer gets 0, then completion.
            if (period <= 0) o.Completed();
        });
        return CancelOn(*s, id);
    });
}
}  // namespace

Observable<long> Timer(Scheduler& scheduler, double dueSeconds, TimeKind kind) {
    return Periodic(scheduler, dueSeconds, 0, kind);
}
Observable<long> Timer(Scheduler& scheduler, double dueSeconds, double periodSeconds, TimeKind kind) {
    return Periodic(scheduler, dueSeconds, periodSeconds, kind);
}
Observable<long> Interval(Scheduler& scheduler, double periodSeconds, TimeKind kind) {
    // The period is also the first delay, so nothing arrives at once: with 2 the first value is
    // due after 2 seconds.
    return Periodic(scheduler, periodSeconds, periodSeconds, kind);
}

Observable<long> TimerFrame(Scheduler& scheduler, int frames) {
    return Observable<long>([weak = scheduler.WeakHandle(), frames](Observer<long> o) {
        auto s = weak.lock();
        if (!s) return Disposable([] {});
        auto id = s->ScheduleFrames(frames, [o] {
            o.Next(0);
            o.Completed();
        });
        return CancelOn(*s, id);
    });
}

Observable<long> EveryFrame(Scheduler& scheduler) {
    return Observable<long>([weak = scheduler.WeakHandle()](Observer<long> o) {
        auto s = weak.lock();
        if (!s) return Disposable([] {});
        auto count = std::make_shared<long>(0);
        // Completed is never called here, so disposing the subscription is how an observer stops
        // it.
        auto id = s->ScheduleFrames(1, [o, count] { o.Next((*count)++); }, 1);
        return CancelOn(*s, id);
    });
}

}  // namespace Engine::Rx
