#pragma once
#include <cstdint>

namespace Engine {

// The random generator (xoshiro128**), seedable so that runs repeat; the runtime holds
// the one the game shares.
// Its own conversions keep sequences identical across compilers and libraries.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Integer in [min, max), the top excluded; min when max <= min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);

private:
    uint32_t _s[4]{};
};

}  // namespace Engine
