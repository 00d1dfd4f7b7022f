#include "engine/reactive/Scheduler.h"

namespace Engine::Rx {
Scheduler::Scheduler() : _anchor(std::make_shared<char>()) {}

Scheduler::~Scheduler() {
    // Expire handles before the timers go: a dropped action may dispose a subscription.
    _anchor.reset();
}

Scheduler::TimerId Scheduler::Add(TimeKind kind, double due, double period, std::function<void()> action,
                                  std::shared_ptr<void> keep) {
    uint32_t slot;
    if (!_freeTimers.empty()) {
        slot = _freeTimers.back();
        _freeTimers.pop_back();
    } else {
        slot = uint32_t(_timers.size());
        _timers.emplace_back();
        // Room to free every slot, so cancelling and firing never grow the free list.
        if (_freeTimers.capacity() < _timers.capacity()) _freeTimers.reserve(_timers.capacity());
    }
    Timer& t = _timers[slot];
    t.Kind = kind;
    t.Due = due;
    t.Period = period;
    t.Action = std::move(action);
    t.Keep = std::move(keep);
    t.Live = true;
    ++_liveTimers;
    return (TimerId(t.Generation) << 32) | slot;
}

Scheduler::Timer* Scheduler::Find(TimerId id) {
    uint32_t slot = uint32_t(id);
    if (slot >= _timers.size()) return nullptr;
    Timer& t = _timers[slot];
    return t.Live && t.Generation == uint32_t(id >> 32) ? &t : nullptr;
}

Scheduler::Freed Scheduler::Free(TimerId id) {
    Timer* t = Find(id);
    if (!t) return {};
    Freed freed{std::move(t->Action), std::move(t->Keep)};
    t->Action = nullptr;
    t->Keep.reset();
    t->Live = false;
    if (++t->Generation == 0) t->Generation = 1;  // ids are never 0
    --_liveTimers;
    _freeTimers.push_back(uint32_t(id));
    return freed;
}

Scheduler::TimerId Scheduler::Schedule(TimeKind kind, double delay, double period,
                                       std::function<void()> action) {
    double due = Now(kind) + (delay > 0 ? delay : 0);
    TimerId id = Add(kind, due, period, std::move(action));
    HeapFor(kind).push({due, _seq++, id});
    return id;
}

Scheduler::TimerId Scheduler::ScheduleFrames(int frames, std::function<void()> action, int periodFrames) {
    return ScheduleFrames(frames, std::move(action), periodFrames, nullptr);
}

Scheduler::TimerId Scheduler::ScheduleFrames(int frames, std::function<void()> action, int periodFrames,
                                             std::shared_ptr<void> keepAlive) {
    uint64_t dueFrame = _frame + uint64_t(frames < 1 ? 1 : frames);
    TimerId id = Add(TimeKind::Real, double(dueFrame), double(periodFrames > 0 ? periodFrames : 0), std::move(action),
                     std::move(keepAlive));
    _frameHeap.push({double(dueFrame), _seq++, id});
    return id;
}

void Scheduler::ScheduleEndOfFrame(std::function<void()> action) { _endOfFrame.push_back({std::move(action), nullptr}); }

void Scheduler::ScheduleEndOfFrame(std::function<void()> action, std::shared_ptr<void> keepAlive) {
    _endOfFrame.push_back({std::move(action), std::move(keepAlive)});
}

void Scheduler::Cancel(TimerId id) { Free(id); }

void Scheduler::RunHeap(Heap& heap, double now) {
    _refire.clear();
    while (!heap.empty() && heap.top().Due <= now) {
        HeapEntry e = heap.top();
        heap.pop();
        Timer* t = Find(e.Id);
        if (!t || t->Due != e.Due) continue;  // cancelled or stale
        if (e.Seq >= _firstSeqOfRun) {
            // Made by a callback of this frame: an already-due one would otherwise fire now,
            // and one that keeps rescheduling itself would never let the frame end.
            _refire.push_back(e);
            continue;
        }
        if (t->Period > 0) {
            t->Due += t->Period;
            _refire.push_back({t->Due, _seq++, e.Id});
            // Run a copy-free call: the action may cancel this timer, or schedule timers
            // that move the table.
            auto action = std::move(t->Action);
            action();
            if (Timer* again = Find(e.Id)) again->Action = std::move(action);
        } else {
            auto freed = Free(e.Id);
            freed.Action();
        }
    }
    for (const auto& e : _refire)
        if (Find(e.Id)) heap.push(e);
}

void Scheduler::RunDueTimers() {
    _firstSeqOfRun = _seq;
    RunHeap(_frameHeap, double(_frame));
    RunHeap(_realHeap, _realNow);
    RunHeap(_gameHeap, _gameNow);
    _firstSeqOfRun = UINT64_MAX;
}

void Scheduler::RunEndOfFrame() {
    // Callbacks added while running wait for the next frame's end.
    _endOfFrameRunning.swap(_endOfFrame);
    for (auto& entry : _endOfFrameRunning) entry.Action();
    _endOfFrameRunning.clear();
}

}  // namespace Engine::Rx
