#include "engine/reactive/Scheduler.h"

namespace Engine::Rx {
namespace {
Scheduler* g_current = nullptr;
}

Scheduler* Scheduler::Current() { return g_current; }
void Scheduler::SetCurrent(Scheduler* scheduler) { g_current = scheduler; }

Scheduler::Scheduler() : _anchor(std::make_shared<char>()) {}

Scheduler::~Scheduler() {
    if (g_current == this) g_current = nullptr;
    // Expire handles before the timers go: a dropped action may dispose a subscription.
    _anchor.reset();
}

Scheduler::TimerId Scheduler::Schedule(TimeKind kind, double delay, double period,
                                       std::function<void()> action) {
    TimerId id = _nextId++;
    double due = Now(kind) + (delay > 0 ? delay : 0);
    _timers.emplace(id, Timer{kind, due, period, std::move(action)});
    HeapFor(kind).push({due, _seq++, id});
    return id;
}

Scheduler::TimerId Scheduler::ScheduleFrames(int frames, std::function<void()> action, int periodFrames) {
    TimerId id = _nextId++;
    uint64_t dueFrame = _frame + uint64_t(frames < 1 ? 1 : frames);
    _timers.emplace(id, Timer{TimeKind::Real, double(dueFrame), double(periodFrames > 0 ? periodFrames : 0),
                              std::move(action)});
    _frameHeap.push({double(dueFrame), _seq++, id});
    return id;
}

void Scheduler::ScheduleEndOfFrame(std::function<void()> action) { _endOfFrame.push_back({std::move(action), nullptr}); }

void Scheduler::ScheduleEndOfFrame(std::function<void()> action, std::shared_ptr<void> keepAlive) {
    _endOfFrame.push_back({std::move(action), std::move(keepAlive)});
}

void Scheduler::Cancel(TimerId id) { _timers.erase(id); }

void Scheduler::RunHeap(Heap& heap, double now) {
    _refire.clear();
    while (!heap.empty() && heap.top().Due <= now) {
        HeapEntry e = heap.top();
        heap.pop();
        auto it = _timers.find(e.Id);
        if (it == _timers.end() || it->second.Due != e.Due) continue;  // cancelled or stale
        if (e.Seq >= _firstSeqOfRun) {
            // Made by a callback of this frame: an already-due one would otherwise fire now,
            // and one that keeps rescheduling itself would never let the frame end.
            _refire.push_back(e);
            continue;
        }
        Timer& t = it->second;
        bool periodic = t.Period > 0;
        if (periodic) {
            t.Due += t.Period;
            _refire.push_back({t.Due, _seq++, e.Id});
            // Run a copy-free call: the action may cancel this timer, which erases it.
            auto action = std::move(t.Action);
            action();
            auto again = _timers.find(e.Id);
            if (again != _timers.end()) again->second.Action = std::move(action);
        } else {
            auto action = std::move(t.Action);
            _timers.erase(it);
            action();
        }
    }
    for (const auto& e : _refire)
        if (_timers.count(e.Id)) heap.push(e);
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
