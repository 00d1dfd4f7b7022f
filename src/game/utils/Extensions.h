#pragma once
#include "engine/Runtime.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Utils {

// Small helpers shared across the game.
class Extensions {
public:
    // Maps value from [from1, to1] onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }

    // Seconds since 1970-01-01 00:00 UTC, with fraction.
    static double TimestampInSeconds(std::chrono::system_clock::time_point date);
    // The same cut towards zero, in 64 bits (no end in 2038).
    static std::int64_t TimestampInSecondsInt(std::chrono::system_clock::time_point date);
    // The same for now, read from the runtime's wall clock (simulated in tests and headless runs).
    static double TimestampInSeconds(Engine::Runtime& runtime);
    static std::int64_t TimestampInSecondsInt(Engine::Runtime& runtime);
    // Cuts UTC seconds towards zero, saturating at the 64-bit range.
    static std::int64_t ToWholeSeconds(double seconds);

    // Fisher-Yates. It draws from the runtime's one shared generator, so a seeded run
    // shuffles the same way every time. Lists of fewer than 2 items draw nothing.
    template <typename List>
    static void Shuffle(Engine::Runtime& runtime, List& list) {
        std::size_t n = list.size();
        if (n < 2) return;
        Engine::Random& rng = runtime.GetRandom();
        for (; n > 1; --n) {
            auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(n)));
            using std::swap;
            swap(list[k], list[n - 1]);
        }
    }
};

}  // namespace Utils
