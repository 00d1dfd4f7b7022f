/*
 * Pays the daily gems on a click and then stamps the claim time, the value whose changes
 * DailyRewardClaimedCell follows.
 */
#include "game/ui/shop/DailyRewardReadyCell.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "game/services/Currency.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/utils/Extensions.h"

namespace UI::Shop {

void DailyRewardReadyCell::Init() {
    // Leaves one handler after a repeated Init; two would pay the gems twice per click.
    _disposable.Clear();
    if (!_s.ClaimButton) return;
    _disposable.Add(_s.ClaimButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
        if (_s.PremiumCurrency) _s.PremiumCurrency->AddMoneySafe(RewardGems);
        if (_s.DailyRewardModel) _s.DailyRewardModel->LastClaimedTimestamp.SetValue(Utils::Extensions::TimestampInSecondsInt(GetRuntime()));
    }));
}

}  // namespace UI::Shop
