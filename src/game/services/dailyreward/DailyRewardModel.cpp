#include "game/services/dailyreward/DailyRewardModel.h"

#include "game/variables/JsonHelper.h"

namespace Services::DailyReward {

using Korvel::Variables::Utils::JsonHelper;

std::string DailyRewardModel::GetStringValue() {
    _data.LastClaimedTimestamp = LastClaimedTimestamp.Value();
    return JsonHelper::ObjectToJson(_data);
}

void DailyRewardModel::SetStringValue(const std::string& value) {
    _data = JsonHelper::ObjectFromJson<Data>(value);
    LastClaimedTimestamp.SetValue(_data.LastClaimedTimestamp);
}

}  // namespace Services::DailyReward
