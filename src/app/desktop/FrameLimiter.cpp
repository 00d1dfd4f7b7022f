/*
 * Turns a frame rate into a period, books frame starts on that grid and sleeps until the booked
 * time.
 */
#include "app/desktop/FrameLimiter.h"

#include <thread>

namespace App::Desktop {

double FrameLimiter::ChooseRate(const std::optional<int>& fps, int refreshRate, bool vsync) {
    if (fps) return *fps > 0 ? double(*fps) : 0.0;
    double refresh = refreshRate > 0 ? refreshRate : UnknownRefreshRate;
    return vsync ? refresh + 1 : refresh;
}

void FrameLimiter::SetRate(double framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = 0;
    // An unchanged rate returns early, so setting it again does not restart the schedule.
    if (framesPerSecond == _rate) return;
    _rate = framesPerSecond;
    _period = _rate > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _rate))
                        : Clock::duration::zero();
    _started = false;
}

FrameLimiter::Clock::time_point FrameLimiter::NextStart(Clock::time_point now) {
    if (_period <= Clock::duration::zero()) return now;
    if (!_started) {
        // The frame just done is the first of the schedule.
        _started = true;
        _booked = now;
    }
    _booked += _period;
    // With a 10 ms period and a booking at 100 ms, a call at 105 returns 100 and keeps the
    // schedule, while one at 111 rebooks at 111.
    if (now - _booked > _period) _booked = now;
    return _booked;
}

void FrameLimiter::Wait() {
    auto now = Clock::now();
    auto start = NextStart(now);
    if (start > now) std::this_thread::sleep_until(start);
}

}  // namespace App::Desktop
