#pragma once
#include <cstdint>

namespace Engine {

enum class TimeKind { Game, Real };

// The frame clocks. DeltaTime is the unscaled delta times TimeScale.
struct Time {
    double DeltaTime = 0;
    double UnscaledDeltaTime = 0;
    double GameTime = 0;   // scaled seconds since start
    double RealTime = 0;   // unscaled seconds since start
    double TimeScale = 1;
    uint64_t FrameCount = 0;

    double Now(TimeKind kind) const { return kind == TimeKind::Game ? GameTime : RealTime; }

    void Advance(double unscaledDelta) {
        UnscaledDeltaTime = unscaledDelta;
        DeltaTime = unscaledDelta * TimeScale;
        GameTime += DeltaTime;
        RealTime += unscaledDelta;
        ++FrameCount;
    }
};

}  // namespace Engine
