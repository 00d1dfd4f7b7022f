/*
 * Feeds the lifetime figures from two sides: bus events add to the counters as they arrive, and
 * the frame update adds play time and tracks the best vault rate. Both write straight into the
 * model's Values, and without a model neither does anything.
 */
#include "game/services/statistics/StatisticsSystem.h"

#include "engine/Runtime.h"
#include "game/services/Currency.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/statistics/StatisticEvent.h"
#include "game/services/statistics/StatisticsModel.h"

#include <algorithm>
#include <cmath>

namespace Services::Statistics {

void StatisticsSystem::Awake() {
    if (!_s.Model) return;
    GetRuntime()
        .Bus()
        .Receive<StatisticEvent>()
        .Subscribe([this](const StatisticEvent& e) {
            // The figures only grow, and a single NaN or infinity added to a sum would stay in it
            // for good.
            if (!std::isfinite(e.Amount) || e.Amount <= 0) return;
            StatisticsModel::Data& v = _s.Model->Values;
            using K = StatisticEvent::Kind;
            switch (e.What) {
            case K::Earned:
                // Currencies are told apart by address, so the event must point to the same object
                // as the setup.
                if (e.Money == _s.Coins) v.CoinsEarned += e.Amount;
                if (e.Money == _s.Gems) v.GemsEarned += e.Amount;
                break;
            case K::Spent:
                if (e.Money == _s.Coins) v.CoinsSpent += e.Amount;
                if (e.Money == _s.Gems) v.GemsSpent += e.Amount;
                break;
            case K::TreeFelled: v.TreesFelled += e.Amount; break;
            case K::LogsSold: v.LogsSold += e.Amount; break;
            case K::TruckSent: v.TrucksSent += e.Amount; break;
            case K::SubLevelCompleted: v.SubLevelsCompleted += e.Amount; break;
            case K::VaultSecondsPaid: v.VaultSecondsPaid += e.Amount; break;
            }
        })
        .AddTo(Disposables());
}

void StatisticsSystem::Update() {
    if (!_s.Model) return;
    StatisticsModel::Data& v = _s.Model->Values;
    // Unscaled, so play time does not follow the game clock's scale.
    const double delta = GetRuntime().GetTime().UnscaledDeltaTime;
    if (std::isfinite(delta) && delta > 0) v.PlayTimeSeconds += delta;
    if (_s.Vault) {
        const double perHour = _s.Vault->PassiveIncomePerSecond.Value() * 3600;
        // Keeps the highest rate seen: 2 a second is 7200 an hour, and a later drop to 0 leaves
        // 7200 standing.
        if (std::isfinite(perHour)) v.BestIncomePerHour = std::max(v.BestIncomePerHour, perHour);
    }
}

}  // namespace Services::Statistics
