#include "game/utils/Extensions.h"

#include <cmath>
#include <limits>

namespace Utils {

double Extensions::TimestampInSeconds(std::chrono::system_clock::time_point date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

int Extensions::TimestampInSecondsInt(std::chrono::system_clock::time_point date) {
    return ToWholeSeconds(TimestampInSeconds(date));
}

double Extensions::TimestampInSeconds() { return Engine::Runtime::Current().Clock().Now(); }

int Extensions::TimestampInSecondsInt() { return ToWholeSeconds(TimestampInSeconds()); }

int Extensions::ToWholeSeconds(double seconds) {
    // Converting an out-of-range double to int is undefined, so saturate first.
    if (std::isnan(seconds)) return 0;
    double t = std::trunc(seconds);
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(t);
}

}  // namespace Utils
