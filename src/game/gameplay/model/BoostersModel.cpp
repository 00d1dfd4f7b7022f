/*
 * Times booster runs on a clock that absorbs backward steps of the wall clock: Start stamps a run
 * with Now, and Remaining measures against the same Now.
 */
#include "game/gameplay/model/BoostersModel.h"

#include "game/utils/Extensions.h"

#include <algorithm>
#include <cmath>

namespace Gameplay::Model {

double BoostersModel::Now() const {
    const double wall = Utils::Extensions::TimestampInSeconds(GetRuntime());
    if (!std::isfinite(wall)) return _latestWall + _setBack;
    // Time the clock went back is added back on, so what the boosters read never falls.
    if (_latestWall != 0 && wall < _latestWall) _setBack += _latestWall - wall;
    _latestWall = wall;
    // After a reading of 1000, one of 400 gives 400 + 600, still 1000.
    return wall + _setBack;
}

void BoostersModel::OnEnable() {
    StartTimes.fill(0);
    _latestWall = _setBack = 0;
    CurrentNormalReward = CurrentPremiumReward = 0;
    BoosterOfferTimeRemaining = 0;
}

double BoostersModel::Remaining(double start, float duration) const {
    const double left = start + duration - Now();
    // Zero means never started; the cap keeps such a booster off even if the clock reads less than
    // its duration.
    if (start == 0) return std::min(left, 0.0);
    return std::min(left, double(duration));
}

double BoostersModel::DurationRemaining(BoosterType type) const {
    const auto i = std::size_t(type);
    return i < BoosterTypeCount ? Remaining(StartTimes[i], Durations[i]) : 0;
}

void BoostersModel::Start(BoosterType type) {
    const auto i = std::size_t(type);
    if (i < BoosterTypeCount) StartTimes[i] = Now();
}

}  // namespace Gameplay::Model
