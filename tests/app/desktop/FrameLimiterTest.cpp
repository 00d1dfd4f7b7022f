#include "app/desktop/FrameLimiter.h"

#include <gtest/gtest.h>

#include <vector>

using App::Desktop::FrameLimiter;
using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

// A frame loop on a pretend clock: each frame works for work(i), then the loop sleeps until
// the limiter's start and wakes `oversleep` late. Returns when each frame started.
template <typename Work>
std::vector<Clock::time_point> Loop(FrameLimiter& limiter, Clock::duration length, Work work,
                                    Clock::duration oversleep = {}) {
    std::vector<Clock::time_point> starts;
    Clock::time_point t0{std::chrono::hours(1)};
    Clock::time_point now = t0;
    for (int i = 0; now - t0 < length; ++i) {
        starts.push_back(now);
        now += work(i);
        auto start = limiter.NextStart(now);
        if (start > now) now = start + oversleep;
    }
    return starts;
}

double Rate(const std::vector<Clock::time_point>& starts) {
    double seconds = std::chrono::duration<double>(starts.back() - starts.front()).count();
    return double(starts.size() - 1) / seconds;
}

}  // namespace

TEST(FrameLimiter, HoldsTheRateWhateverTheWorkAndTheWakeUps) {
    struct Case {
        const char* name;
        double rate;
        Clock::duration work;
        Clock::duration oversleep;
        double expected;
    } cases[] = {
        {"light frames", 60, milliseconds(1), {}, 60},
        // Every wake-up late: the schedule, not the wake-up, sets the next start.
        {"late wake-ups", 60, milliseconds(2), microseconds(900), 60},
        {"frames near the period", 60, microseconds(16000), microseconds(500), 60},
        {"the unfocused rate", 4, milliseconds(5), milliseconds(3), 4},
        {"a high cap", 240, microseconds(200), microseconds(100), 240},
        // Slower than the cap: the limiter only gets out of the way.
        {"slow frames", 60, milliseconds(25), {}, 40},
    };
    for (const Case& c : cases) {
        FrameLimiter limiter;
        limiter.SetRate(c.rate);
        auto starts = Loop(limiter, std::chrono::seconds(10), [&](int) { return c.work; }, c.oversleep);
        EXPECT_NEAR(Rate(starts), c.expected, c.expected * 0.01) << c.name;
    }
}

TEST(FrameLimiter, AFrameALittleLateKeepsTheScheduleAHitchStartsItAfresh) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    FrameLimiter limiter;
    limiter.SetRate(60);
    // Frame 10 runs 25 ms (less than a period late), frame 30 stalls for half a second.
    auto starts = Loop(limiter, std::chrono::seconds(2), [](int i) {
        return i == 10 ? milliseconds(25) : i == 30 ? milliseconds(500) : milliseconds(1);
    });
    // After the late frame the next one starts at once and the one after is back on its slot.
    EXPECT_EQ(starts[11] - starts[10], milliseconds(25));
    EXPECT_EQ(starts[12] - starts[1], 11 * period);
    // After the stall no frame is rushed to make up for it.
    for (size_t i = 32; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], period) << i;
}

TEST(FrameLimiter, NoRateDrawsAtOnceAndANewRateStartsAfresh) {
    FrameLimiter limiter;
    Clock::time_point now{std::chrono::seconds(5)};
    EXPECT_EQ(limiter.NextStart(now), now);
    limiter.SetRate(-3);
    EXPECT_EQ(limiter.NextStart(now), now);

    limiter.SetRate(4);
    EXPECT_EQ(limiter.NextStart(now), now + milliseconds(250));
    // Back from the background: the first focused frame waits one short period, not the rest
    // of the long one.
    limiter.SetRate(60);
    auto next = limiter.NextStart(now + milliseconds(10));
    EXPECT_LT(next - now, milliseconds(30));
}

TEST(FrameLimiter, TheCapIsTheOptionElseTheDisplaysRefreshRate) {
    struct Case {
        std::optional<int> fps;
        int refresh;
        bool vsync;
        double cap;
    } cases[] = {
        {std::nullopt, 0, false, 60},   // refresh rate unknown
        {std::nullopt, 144, false, 144},
        {std::nullopt, 60, true, 61},   // vsync paces; the cap only catches a driver that does not wait
        {30, 144, false, 30},
        {30, 60, true, 30},
        {0, 60, false, 0},              // no cap
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameLimiter::ChooseRate(c.fps, c.refresh, c.vsync), c.cap)
            << c.fps.value_or(-1) << " " << c.refresh << " " << c.vsync;
}
