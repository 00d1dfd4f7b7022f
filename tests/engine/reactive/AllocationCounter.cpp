#include "engine/reactive/AllocationCounter.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// Replacement allocating forms of operator new that count, then forward to the definition
// they replace (the C++ runtime's, or the sanitizer's under -fsanitize=address). The
// deallocating forms stay untouched, so every pointer is freed by the allocator that made
// it and the sanitizer's new/delete checks keep working.

namespace Engine::Testing {
namespace {
thread_local AllocationGuard* t_innermost = nullptr;
}

AllocationGuard::AllocationGuard() : _outer(t_innermost) { t_innermost = this; }
AllocationGuard::~AllocationGuard() { t_innermost = _outer; }

void AllocationGuard::Record(size_t bytes) {
    for (AllocationGuard* g = t_innermost; g; g = g->_outer) {
        ++g->_count;
        g->_bytes += bytes;
    }
}

}  // namespace Engine::Testing

namespace {

// The runtime's array and nothrow forms call the plain form; count the outer call only.
thread_local bool t_forwarding = false;

template <typename Fn, typename... Args>
void* Forward(std::atomic<Fn>& slot, const char* symbol, std::size_t n, Args... args) {
    Fn fn = slot.load(std::memory_order_acquire);
    if (!fn) {
        fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
        if (!fn) {
            std::fputs("AllocationCounter: no underlying operator new\n", stderr);
            std::abort();
        }
        slot.store(fn, std::memory_order_release);
    }
    if (t_forwarding) return fn(n, args...);
    Engine::Testing::AllocationGuard::Record(n);
    struct Flag {
        Flag() { t_forwarding = true; }
        ~Flag() { t_forwarding = false; }
    } flag;
    return fn(n, args...);
}

using NewFn = void* (*)(std::size_t);
using NewNothrowFn = void* (*)(std::size_t, const std::nothrow_t&);
using NewAlignFn = void* (*)(std::size_t, std::align_val_t);
using NewAlignNothrowFn = void* (*)(std::size_t, std::align_val_t, const std::nothrow_t&);

std::atomic<NewFn> g_new, g_newArray;
std::atomic<NewNothrowFn> g_newNothrow, g_newArrayNothrow;
std::atomic<NewAlignFn> g_newAlign, g_newArrayAlign;
std::atomic<NewAlignNothrowFn> g_newAlignNothrow, g_newArrayAlignNothrow;

}  // namespace

// Itanium C++ ABI names of the forms being replaced (std::size_t is unsigned long).
void* operator new(std::size_t n) { return Forward(g_new, "_Znwm", n); }
void* operator new[](std::size_t n) { return Forward(g_newArray, "_Znam", n); }
void* operator new(std::size_t n, const std::nothrow_t& t) noexcept {
    return Forward<NewNothrowFn, const std::nothrow_t&>(g_newNothrow, "_ZnwmRKSt9nothrow_t", n, t);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return Forward<NewNothrowFn, const std::nothrow_t&>(g_newArrayNothrow, "_ZnamRKSt9nothrow_t", n, t);
}
void* operator new(std::size_t n, std::align_val_t a) { return Forward(g_newAlign, "_ZnwmSt11align_val_t", n, a); }
void* operator new[](std::size_t n, std::align_val_t a) {
    return Forward(g_newArrayAlign, "_ZnamSt11align_val_t", n, a);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
    return Forward<NewAlignNothrowFn, std::align_val_t, const std::nothrow_t&>(
        g_newAlignNothrow, "_ZnwmSt11align_val_tRKSt9nothrow_t", n, a, t);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
    return Forward<NewAlignNothrowFn, std::align_val_t, const std::nothrow_t&>(
        g_newArrayAlignNothrow, "_ZnamSt11align_val_tRKSt9nothrow_t", n, a, t);
}
