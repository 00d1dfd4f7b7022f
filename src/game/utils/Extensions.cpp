/*
 * Turns time points and the runtime's clock into seconds, with the whole-second versions all going
 * through ToWholeSeconds.
 */
#include "game/utils/Extensions.h"

#include "engine/Runtime.h"

#include <cmath>
#include <limits>

namespace Utils {

double Extensions::TimestampInSeconds(std::chrono::system_clock::time_point date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

std::int64_t Extensions::TimestampInSecondsInt(std::chrono::system_clock::time_point date) {
    return ToWholeSeconds(TimestampInSeconds(date));
}

double Extensions::TimestampInSeconds(Engine::Runtime& runtime) { return runtime.Clock().Now(); }

std::int64_t Extensions::TimestampInSecondsInt(Engine::Runtime& runtime) { return ToWholeSeconds(TimestampInSeconds(runtime)); }

std::int64_t Extensions::ToWholeSeconds(double seconds) {
    // Converting an out-of-range double is undefined, so saturate first.
    if (std::isnan(seconds)) return 0;
    // Cuts 1.9 to 1 and -1.9 to -1. The limits of 9.2e18 lie just inside the 64-bit range of about
    // 9.223e18, so whatever passes them converts safely.
    double t = std::trunc(seconds);
    if (t >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (t <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(t);
}

}  // namespace Utils
