#pragma once
#include <cstddef>

namespace Engine::Testing {

// Counts heap allocations made through any form of operator new on this thread while
// the guard is alive. Guards nest; each counts what happens in its own lifetime.
// Only the test binary links the replacement operator new (AllocationCounter.cpp).
//
//   Engine::Testing::AllocationGuard guard;
//   subject.OnNext(1);
//   EXPECT_EQ(guard.Count(), 0u);
class AllocationGuard {
public:
    AllocationGuard();
    ~AllocationGuard();
    AllocationGuard(const AllocationGuard&) = delete;
    AllocationGuard& operator=(const AllocationGuard&) = delete;

    size_t Count() const { return _count; }
    size_t Bytes() const { return _bytes; }

    // Called by the replacement operator new.
    static void Record(size_t bytes);

private:
    AllocationGuard* _outer;
    size_t _count = 0;
    size_t _bytes = 0;
};

}  // namespace Engine::Testing
