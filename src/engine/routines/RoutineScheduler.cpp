/*
 * Drives coroutines from the frame loop. Start runs a routine up to its first wait, and Step later
 * resumes those whose wait is over. While a routine runs, `_current` points at its state, so an
 * awaiter's await_suspend can reach the scheduler through the promise and record there which
 * handle to resume and when. Stopping only marks a state; Compact frees marked and finished ones
 * once nothing is running.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {}", e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error");
    }
}

void Routine::promise_type::FrameAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    if (auto* s = h.promise().Scheduler) s->WaitFrame(h);
}
void Routine::promise_type::TimeAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    if (auto* s = h.promise().Scheduler) s->WaitTime(h, Kind, Seconds);
}
void Routine::promise_type::AsyncAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    if (auto* s = h.promise().Scheduler) s->WaitAsync(h, Op);
}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed with their states; nothing may resume them now.
    _routines.clear();
}

RoutineScheduler::RoutineId RoutineScheduler::Start(Routine routine, Component* host) {
    if (!routine.IsValid()) return 0;
    auto state = std::make_unique<State>();
    state->Id = _nextId++;
    state->Top = std::move(routine);
    state->Top.GetHandle().promise().Scheduler = this;
    state->Leaf = state->Top.GetHandle();
    state->Host = Ref<Component>(host);
    state->HasHost = host != nullptr;
    State& s = *state;
    RoutineId id = s.Id;
    _routines.push_back(std::move(state));
    Resume(s);  // runs to its first wait, as a started routine does
    return id;
}

// A routine may stop itself: its state is only marked here, since Compact does nothing while
// `_depth` is above zero.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& s : _routines)
        if (s->Id == id) s->Stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto& s : _routines)
        if (s->HasHost && s->Host.Get() == host) s->Stopped = true;
    Compact();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : _routines) n += (!s->Stopped && !s->Top.IsDone()) ? 1 : 0;
    return n;
}

void RoutineScheduler::WaitFrame(std::coroutine_handle<> leaf) {
    if (!_current) return;
    _current->Leaf = leaf;
    _current->Wait = WaitKind::Frame;
    // Suspending in frame 7 gives 8, so another Step within frame 7 leaves the routine waiting.
    _current->ResumeFrame = _time->FrameCount + 1;
}

void RoutineScheduler::WaitTime(std::coroutine_handle<> leaf, TimeKind kind, double seconds) {
    if (!_current) return;
    _current->Leaf = leaf;
    _current->Wait = WaitKind::Time;
    _current->Kind = kind;
    _current->Until = _time->Now(kind) + seconds;
}

void RoutineScheduler::WaitAsync(std::coroutine_handle<> leaf, AsyncOperationPtr op) {
    if (!_current) return;
    _current->Leaf = leaf;
    _current->Wait = WaitKind::Async;
    _current->Op = std::move(op);
}

// A host found inactive at a Step ends its routine for good, whereas merely disabling the
// component does not.
bool RoutineScheduler::HostGone(const State& s) const {
    if (!s.HasHost) return false;
    Component* host = s.Host.Get();
    return host == nullptr || !host->GetGameObject().IsActiveInHierarchy();
}

bool RoutineScheduler::Ready(const State& s) const {
    switch (s.Wait) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return _time->FrameCount >= s.ResumeFrame;
        case WaitKind::Time: return _time->Now(s.Kind) >= s.Until;
        case WaitKind::Async: return !s.Op || s.Op->IsDone();
    }
    return true;
}

void RoutineScheduler::Resume(State& s) {
    // Calls nest when a running routine starts another; the outer one must be current again to
    // record its own next wait.
    State* prevState = _current;
    _current = &s;
    ++_depth;
    // Cleared before resuming, because the awaiter writes the next wait into this same state
    // during resume().
    s.Wait = WaitKind::None;
    s.Op.reset();
    auto leaf = s.Leaf;
    leaf.resume();
    --_depth;
    _current = prevState;
}

void RoutineScheduler::Step() {
    // Routines started during this pass have already run to their first wait, so the old count
    // leaves them for the next Step.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n && i < _routines.size(); ++i) {
        State& s = *_routines[i];
        if (s.Stopped || s.Top.IsDone()) continue;
        if (HostGone(s)) {
            s.Stopped = true;
            continue;
        }
        if (Ready(s)) Resume(s);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (_depth > 0) return;  // never destroy a frame that is running
    // A finished top routine and a stopped one go; destroying a frame may stop others.
    auto finished = [](const std::unique_ptr<State>& s) { return s->Stopped || s->Top.IsDone(); };
    // Moved out first, so that code run by a frame's destruction sees a list without these
    // entries.
    std::vector<std::unique_ptr<State>> dead;
    for (auto& s : _routines)
        if (finished(s)) dead.push_back(std::move(s));
    _routines.erase(std::remove(_routines.begin(), _routines.end(), nullptr), _routines.end());
    // Makes a nested Compact return at once; routines stopped by the destructors stay marked until
    // a later Compact.
    ++_depth;
    dead.clear();
    --_depth;
}

}  // namespace Engine
