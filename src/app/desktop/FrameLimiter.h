#pragma once
#include <chrono>
#include <optional>

namespace App::Desktop {

// Paces the window's frames to at most a rate. Each frame's start is booked one period after
// the previous booking, not after the moment the loop woke, so the small oversleeps of every
// wake-up do not add up to a lower rate. A frame that ran late starts at once and keeps the
// schedule; one that ran more than a period late starts the schedule afresh, so a hitch is
// never followed by a burst of rushed frames.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int UnknownRefreshRate = 60;

    // The window's cap: --fps when given (0: none); else the display's refresh rate, one
    // frame more with vsync, where the display paces the frames and the cap only catches a
    // driver that takes vsync and then does not wait.
    static double ChooseRate(const std::optional<int>& fps, int refreshRate, bool vsync);

    // Frames a second; 0 (or less) draws as fast as the loop runs. A new rate starts afresh.
    void SetRate(double framesPerSecond);
    double Rate() const { return _rate; }

    // When the next frame may start, for a loop done with the current one at `now`.
    Clock::time_point NextStart(Clock::time_point now);
    // Sleeps until then.
    void Wait();

private:
    double _rate = 0;
    Clock::duration _period{0};
    Clock::time_point _booked{};
    bool _started = false;
};

}  // namespace App::Desktop
