#include "engine/reactive/Observable.h"

namespace Engine::Rx {
namespace {
Observable<long> Periodic(double due, double period, TimeKind kind) {
    return Observable<long>([due, period, kind](Observer<long> o) {
        auto* s = Scheduler::Current();
        if (!s) return Disposable([] {});
        auto count = std::make_shared<long>(0);
        auto id = std::make_shared<Scheduler::TimerId>(0);
        *id = s->Schedule(kind, due, period, [o, count, period] {
            o.Next((*count)++);
            if (period <= 0) o.Completed();
        });
        return Disposable([id] {
            if (auto* sc = Scheduler::Current()) sc->Cancel(*id);
        });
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
        return Disposable([id] {
            if (auto* sc = Scheduler::Current()) sc->Cancel(id);
        });
    });
}

Observable<long> EveryFrame() {
    return Observable<long>([](Observer<long> o) {
        auto* s = Scheduler::Current();
        if (!s) return Disposable([] {});
        auto count = std::make_shared<long>(0);
        auto id = s->ScheduleFrames(1, [o, count] { o.Next((*count)++); }, 1);
        return Disposable([id] {
            if (auto* sc = Scheduler::Current()) sc->Cancel(id);
        });
    });
}

}  // namespace Engine::Rx
