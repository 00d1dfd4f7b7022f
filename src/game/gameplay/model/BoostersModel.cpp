#include "game/gameplay/model/BoostersModel.h"

#include "game/utils/Extensions.h"

#include <algorithm>

namespace Gameplay::Model {

double BoostersModel::Now() const { return Utils::Extensions::TimestampInSeconds(GetRuntime()); }

void BoostersModel::OnEnable() {
    NinjaStartTime = RabbitStartTime = SpeedUpStartTime = 0;
    for (double& s : _endedStart) s = 0;
    CurrentNormalReward = CurrentPremiumReward = 0;
    BoosterOfferTimeRemaining = 0;
}

double BoostersModel::Remaining(int slot, double start, float duration) const {
    const double left = start + duration - Now();
    if (start == 0 || _endedStart[slot] == start) return std::min(left, 0.0);
    if (left <= 0) {
        _endedStart[slot] = start;
        return left;
    }
    return std::min(left, double(duration));
}

double BoostersModel::DurationRemaining(BoosterType type) const {
    switch (type) {
        case BoosterType::Ninja: return NinjaDurationRemaining();
        case BoosterType::Rabbit: return RabbitDurationRemaining();
        case BoosterType::SpeedUp: return SpeedUpDurationRemaining();
    }
    return 0;
}

void BoostersModel::Start(BoosterType type) {
    double now = Now();
    switch (type) {
        case BoosterType::Ninja: NinjaStartTime = now; break;
        case BoosterType::Rabbit: RabbitStartTime = now; break;
        case BoosterType::SpeedUp: SpeedUpStartTime = now; break;
    }
}

}  // namespace Gameplay::Model
