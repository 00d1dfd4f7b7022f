#pragma once
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace Engine::Rx {

// Timers on game or real time, frame-delayed callbacks and end-of-frame callbacks.
// The runtime owns one and calls the Run* steps from its frame loop.
class Scheduler {
public:
    using TimerId = uint64_t;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires once `delay` seconds from now, then every `period` seconds if period > 0.
    // A timer fires at most once a frame; a late one catches up on later frames.
    // A timer scheduled by a timer callback fires no earlier than the next frame.
    TimerId Schedule(TimeKind kind, double delay, double period, std::function<void()> action);
    // Fires in the frame `frames` frames after this one (at least 1), then every
    // `periodFrames` frames if that is > 0.
    TimerId ScheduleFrames(int frames, std::function<void()> action, int periodFrames = 0);
    // Same, holding `keepAlive` while the timer lives: the action can then capture plain
    // pointers, which std::function stores without a heap block.
    TimerId ScheduleFrames(int frames, std::function<void()> action, int periodFrames, std::shared_ptr<void> keepAlive);
    // Fires at the end of the current frame.
    void ScheduleEndOfFrame(std::function<void()> action);
    // Same, holding `keepAlive` until the action has run or been dropped. Lets a caller pass
    // a capture-light action (a raw pointer fits std::function without allocating).
    void ScheduleEndOfFrame(std::function<void()> action, std::shared_ptr<void> keepAlive);
    void Cancel(TimerId id);

    double Now(TimeKind kind) const { return kind == TimeKind::Game ? _gameNow : _realNow; }
    uint64_t Frame() const { return _frame; }
    size_t PendingTimers() const { return _liveTimers; }

    // Frame loop steps.
    void SetClock(double gameNow, double realNow, uint64_t frame) {
        _gameNow = gameNow;
        _realNow = realNow;
        _frame = frame;
    }
    void RunDueTimers();
    void RunEndOfFrame();

    // Reads as expired once this scheduler is destroyed; subscriptions hold it to cancel
    // on the scheduler they were made on.
    std::weak_ptr<Scheduler> WeakHandle() { return std::shared_ptr<Scheduler>(_anchor, this); }

private:
    // A pooled timer slot. An id is the slot and its generation, which moves on each time
    // the slot is freed, so a stale id never reaches a later timer in the same slot.
    struct Timer {
        TimeKind Kind = TimeKind::Game;
        double Due = 0;  // seconds, or the frame number for frame timers
        double Period = 0;
        std::function<void()> Action;
        std::shared_ptr<void> Keep;
        uint32_t Generation = 1;
        bool Live = false;
    };
    struct HeapEntry {
        double Due;
        uint64_t Seq;
        TimerId Id;
        bool operator>(const HeapEntry& o) const { return Due != o.Due ? Due > o.Due : Seq > o.Seq; }
    };
    using Heap = std::priority_queue<HeapEntry, std::vector<HeapEntry>, std::greater<HeapEntry>>;

    TimerId Add(TimeKind kind, double due, double period, std::function<void()> action,
                std::shared_ptr<void> keep = nullptr);
    Timer* Find(TimerId id);
    struct Freed {
        std::function<void()> Action;
        std::shared_ptr<void> Keep;
    };
    // Frees the slot and hands back its action and what it held, so the caller drops them
    // once the table is consistent again (their destructors may schedule or cancel).
    Freed Free(TimerId id);
    void RunHeap(Heap& heap, double now);
    Heap& HeapFor(TimeKind kind) { return kind == TimeKind::Game ? _gameHeap : _realHeap; }

    std::vector<Timer> _timers;
    std::vector<uint32_t> _freeTimers;
    size_t _liveTimers = 0;
    Heap _gameHeap, _realHeap, _frameHeap;
    std::vector<HeapEntry> _refire;
    struct EndOfFrame {
        std::function<void()> Action;
        std::shared_ptr<void> Keep;
    };
    std::vector<EndOfFrame> _endOfFrame, _endOfFrameRunning;
    std::shared_ptr<char> _anchor;
    uint64_t _seq = 0;
    uint64_t _firstSeqOfRun = UINT64_MAX;  // entries from this on were made during RunDueTimers
    double _gameNow = 0, _realNow = 0;
    uint64_t _frame = 0;
};

}  // namespace Engine::Rx
