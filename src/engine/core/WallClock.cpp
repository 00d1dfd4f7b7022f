/*
 * Reads the system clock as fractional seconds and rounds clock times down to whole seconds, so
 * -0.5 becomes -1.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>

namespace Engine {

double WallClock::SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

long long WallClock::NowSeconds() const {
    const double t = std::floor(Now());
    // Written as a negation so that NaN is caught too; casting it would be undefined.
    if (!(t > -9.2e18)) return -9200000000000000000LL;
    if (t > 9.2e18) return 9200000000000000000LL;
    return static_cast<long long>(t);
}

}  // namespace Engine
