/*
 * Shows the time left until the next gift, refreshed by a timer and by each change of the claim
 * timestamp. Init must run first, as it makes both subscriptions after clearing older ones.
 */
#include "game/ui/shop/DailyRewardClaimedCell.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/utils/Extensions.h"

#include <fmt/format.h>

namespace UI::Shop {

std::string DailyRewardClaimedCell::CountdownText(int64_t r) {
    // Seconds are cut off: 3725 gives 1 hour and 62 - 60 = 2 minutes, "1h 2m", and 59 gives "0h
    // 0m".
    return fmt::format("{0}h {1}m", r / 3600, r / 60 - (r / 3600) * 60);
}

void DailyRewardClaimedCell::Init() {
    _disposable.Clear();
    if (!_s.DailyRewardModel) return;
    _disposable.Add(Engine::Rx::Timer(GetRuntime().GetScheduler(), 0, CheckPeriodSeconds).Subscribe([this](const long&) { Refresh(); }));
    _disposable.Add(_s.DailyRewardModel->LastClaimedTimestamp.Subscribe([this](const int64_t&) { Refresh(); }));
}

void DailyRewardClaimedCell::Refresh() {
    if (!_s.TimerText) return;
    const int64_t r = _s.DailyRewardModel->TimeRemaining(Utils::Extensions::TimestampInSecondsInt(GetRuntime()));
    // With no time left the label is hidden and keeps its old text.
    _s.TimerText->GetGameObject().SetActive(r > 0);
    if (r > 0) _s.TimerText->Value = CountdownText(r);
}

}  // namespace UI::Shop
