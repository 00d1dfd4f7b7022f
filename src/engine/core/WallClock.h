#pragma once

namespace Engine {

// UTC seconds since 1970. The system clock, or a simulated one that starts at the
// system time and moves only with the frames (headless runs, tests, the console).
class WallClock {
public:
    static double SystemNow();

    void UseSystem() { _simulated = false; }
    void UseSimulated(double startUtc) {
        _simulated = true;
        _simulatedNow = startUtc;
    }

    double Now() const { return (_simulated ? _simulatedNow : SystemNow()) + _offset; }
    // Whole seconds in 64 bits (saturating far outside any real date).
    long long NowSeconds() const;

    // Advances a simulated clock by real (unscaled) frame time.
    void Tick(double unscaledDelta) {
        if (_simulated) _simulatedNow += unscaledDelta;
    }
    // Moves the clock forward or back (console `clock +S`).
    void Shift(double seconds) { _offset += seconds; }

private:
    bool _simulated = false;
    double _simulatedNow = 0;
    double _offset = 0;
};

}  // namespace Engine
