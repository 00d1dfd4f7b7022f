/*
 * Builds the time and frame streams on whichever scheduler is current when Subscribe is called.
 * Each subscription schedules an action of its own, and its handle cancels that action. Without a
 * current scheduler the handle does nothing and the stream neither emits nor completes.
 */
#include "engine/reactive/Observable.h"

namespace Engine::Rx {
namespace {
// Cancels on the scheduler the subscription was made on, if it still exists.
Disposable CancelOn(Scheduler& s, Scheduler::TimerId id) {
    // The weak handle lets a subscription be disposed after its scheduler is gone.
    return Disposable([weak = s.WeakHandle(), id] {
        if (auto sc = weak.lock()) sc->Cancel(id);
    });
}

Observable<long> Periodic(double due, double period, TimeKind kind) {
    return Observable<long>([due, period, kind](Observer<long> o) {
        auto* s = Scheduler::Current();
        if (!s) return Disposable([] {});
        // Captures of the action are const, so the count sits behind a pointer; each subscription
        // starts at 0.
        auto count = std::make_shared<long>(0);
        auto id = s->Schedule(kind, due, period, [o, count, period] {
            o.Next((*count)++);
            // A period of 0 or less means one tick, then completion.
            if (period <= 0) o.Completed();
        });
        return CancelOn(*s, id);
    });
}
}  // namespace

Observable<long> Timer(double dueSeconds, TimeKind kind) { return Periodic(dueSeconds, 0, kind); }
Observable<long> Timer(double dueSeconds, double periodSeconds, TimeKind kind) {
    return Periodic(dueSeconds, periodSeconds, kind);
}
Observable<long> Interval(double periodSeconds, TimeKind kind) { return Periodic(periodSeconds, periodSeconds, kind); }

Observable<long> TimerFrame(int frames) {
    return Observable<long>([frames](Observer<long> o) {
        auto* s = Scheduler::Current();
        if (!s) return Disposable([] {});
        auto id = s->ScheduleFrames(frames, [o] {
            o.Next(0);
            o.Completed();
        });
        return CancelOn(*s, id);
    });
}

Observable<long> EveryFrame() {
    return Observable<long>([](Observer<long> o) {
        auto* s = Scheduler::Current();
        if (!s) return Disposable([] {});
        auto count = std::make_shared<long>(0);
        auto id = s->ScheduleFrames(1, [o, count] { o.Next((*count)++); }, 1);
        return CancelOn(*s, id);
    });
}

}  // namespace Engine::Rx
