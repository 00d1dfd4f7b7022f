/*
 * Lets game code wait in the middle of a function. Each co_await passes through await_transform,
 * which picks an awaiter: waits suspend the routine, while a child routine is linked to its parent
 * and started at once. When the child ends, its final suspend resumes the parent. A Routine solely
 * owns its coroutine frame and destroys it with itself.
 */
#pragma once
#include "engine/core/Time.h"
#include "engine/scene/AsyncOperation.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Engine {

class RoutineScheduler;

// What a routine waits for. Awaiting a Routine runs it as a child and resumes when it ends.
struct NextFrame {};
struct WaitForSeconds {
    double Seconds = 0;
    TimeKind Kind = TimeKind::Game;
};
struct WaitForRealSeconds {
    double Seconds = 0;
};

// A step routine: a C++20 coroutine resumed by the frame loop.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> Continuation;
        // Set when started, handed down to children: the waits go to it.
        RoutineScheduler* Scheduler = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Starting suspended leaves time to set Scheduler before the body reaches its first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().Continuation;
                // Returning the handle switches straight to the parent without deepening the
                // stack. A routine with no parent gets the no-op handle, which returns control to
                // whoever resumed it.
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        // Stopping here keeps the frame alive, so IsDone can still ask it and Reset can destroy
        // it; without the stop it would free itself first.
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct FrameAwaiter {
            bool await_ready() { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() {}
        };
        struct TimeAwaiter {
            double Seconds;
            TimeKind Kind;
            // A wait of zero or less does not suspend at all: the routine runs on in the same
            // step, unlike with NextFrame.
            bool await_ready() { return Seconds <= 0; }
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() {}
        };
        struct AsyncAwaiter {
            AsyncOperationPtr Op;
            // A null or finished operation is passed straight through.
            bool await_ready() { return !Op || Op->IsDone(); }
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() {}
        };

        FrameAwaiter await_transform(NextFrame) { return {}; }
        TimeAwaiter await_transform(WaitForSeconds w) { return {w.Seconds, w.Kind}; }
        TimeAwaiter await_transform(WaitForRealSeconds w) { return {w.Seconds, TimeKind::Real}; }
        AsyncAwaiter await_transform(AsyncOperationPtr op) { return {std::move(op)}; }
        // Hands on a reference, so the child stays owned by the awaiting expression while it runs.
        Routine&& await_transform(Routine&& child) { return std::move(child); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const { return bool(_h); }
    // An empty routine counts as done, so awaiting one does not touch its null handle.
    bool IsDone() const { return !_h || _h.done(); }
    Handle GetHandle() const { return _h; }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() { return IsDone(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) {
        // Both links must be set before the return, which starts the child: its waits need the
        // scheduler and its end needs the parent.
        _h.promise().Continuation = parent;
        _h.promise().Scheduler = parent.promise().Scheduler;
        return _h;
    }
    void await_resume() {}

private:
    void Reset() {
        // The frame must be suspended at this point. Destroying it destroys its locals too,
        // including a child it is awaiting, so a whole chain goes with its root.
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

}  // namespace Engine
