/*
 * Moves the claim time between the reactive property and a JSON record; the property is the live
 * value, and the record is refilled from it just before each write.
 */
#include "game/services/dailyreward/DailyRewardModel.h"

#include "engine/core/Json.h"
#include "game/variables/JsonHelper.h"

namespace Services::DailyReward {

using Korvel::Variables::Utils::JsonHelper;

void DailyRewardModel::WriteStringValue(std::string& out) {
    _data.LastClaimedTimestamp = LastClaimedTimestamp.Value();
    out.clear();
    Engine::AppendJson(out, _data);
}

void DailyRewardModel::SetStringValue(const std::string& value) {
    _data = JsonHelper::ObjectFromJson<Data>(value);
    LastClaimedTimestamp.SetValue(_data.LastClaimedTimestamp);
}

}  // namespace Services::DailyReward
