#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>

namespace Engine {

double WallClock::SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int WallClock::NowSeconds() const { return int(std::floor(Now())); }

}  // namespace Engine
