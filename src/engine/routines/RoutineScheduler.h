#pragma once
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Component;

// Runs the step routines of the frame loop. A routine with a host component stops
// when the host is destroyed or its object deactivated.
class RoutineScheduler {
public:
    using RoutineId = uint64_t;

    explicit RoutineScheduler(const Time& time) : _time(&time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId Start(Routine routine, Component* host);
    void Stop(RoutineId id);
    void StopAll(const Component* host);
    size_t Count() const;

    // Frame loop step: resumes every routine whose wait is over.
    void Step();

    // Used by the awaiters of the running routine.
    void WaitFrame(std::coroutine_handle<> leaf);
    void WaitTime(std::coroutine_handle<> leaf, TimeKind kind, double seconds);
    void WaitAsync(std::coroutine_handle<> leaf, AsyncOperationPtr op);

private:
    enum class WaitKind { None, Frame, Time, Async };
    struct State {
        RoutineId Id = 0;
        Routine Top;
        std::coroutine_handle<> Leaf;
        WaitKind Wait = WaitKind::None;
        uint64_t ResumeFrame = 0;
        TimeKind Kind = TimeKind::Game;
        double Until = 0;
        AsyncOperationPtr Op;
        Ref<Component> Host;
        bool HasHost = false;
        bool Stopped = false;
    };
    void Resume(State& s);
    bool Ready(const State& s) const;
    bool HostGone(const State& s) const;
    void Compact();

    std::vector<std::unique_ptr<State>> _routines;
    State* _current = nullptr;
    const Time* _time;
    RoutineId _nextId = 1;
    int _depth = 0;
};

}  // namespace Engine
