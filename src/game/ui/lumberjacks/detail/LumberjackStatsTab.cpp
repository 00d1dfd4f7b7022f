/*
 * Lets a worker's unassigned points be spent on four attributes, one row each. Init connects every
 * row to its level property and to the shared pool of points, and a tap on a row's button goes
 * through Spend. Spend changes the worker alone; the rows redraw because they subscribe to those
 * properties. A purchase in one row therefore also updates which other rows are still affordable.
 */
#include "game/ui/lumberjacks/detail/LumberjackStatsTab.h"

#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/data/AttributeData.h"
#include "game/ui/lumberjacks/detail/StatRow.h"
#include "game/utils/LabelFormat.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>

namespace UI::Windows::Lumberjacks::Detail {

using Gameplay::Model::Lumberjack;
using Gameplay::Model::LumberjackPtr;

std::string LumberjackStatsTab::FormatNumber(float value, int decimals) {
    // Any other count is logged and then treated as 2, so the caller still gets a usable label.
    if (decimals != 1 && decimals != 2) {
        Engine::Log::Error("Unsupported number of decimals {0}", decimals);
        decimals = 2;
    }
    // The one label format: the float rounds as it was written (3.55 shows 3.6).
    return Utils::LabelFormat::FormatValue(value, decimals == 1 ? "0.#" : "0.##");
}

// Takes the cost of the next step from the pool and raises the level by one, or changes nothing
// and answers false. With 5 points, level 3 and a cost of 2, it leaves 3 points and level 4.
bool LumberjackStatsTab::Spend(Lumberjack& worker, Engine::Rx::ReactiveProperty<int>& rowLevel,
                               const Data::AttributeData& data) {
    // Priced at the level before the raise, the same level RefreshRow uses for the cost it shows.
    int cost = data.GetAttributeCostForLevel(rowLevel.Value());
    if (worker.UnassignedAttributePoints.Value() < cost) return false;
    worker.UnassignedAttributePoints.SetValue(worker.UnassignedAttributePoints.Value() - cost);
    rowLevel.SetValue(rowLevel.Value() + 1);
    return true;
}

void LumberjackStatsTab::Init(const LumberjackPtr& lumberjack, LumberjackDetailType type) {
    // Cleared before the null check: a null worker leaves the old texts standing, but nothing
    // updates them and the row buttons no longer spend.
    _disposable.Clear();
    if (!lumberjack) return;
    Lumberjack& w = *lumberjack;
    if (_s.AttributePoints) {
        Engine::UI::Text* text = _s.AttributePoints;
        w.UnassignedAttributePoints
            .Subscribe([text](const int& p) { text->Value = fmt::format("Attribute points: {} (AP)", p); })
            .AddTo(_disposable);
    }
    // The last argument is the number of decimals: an effect of 1.25 keeps both digits in a row
    // with 2 and loses one in a row with 1.
    InitRow(_s.ChopPowerRow, lumberjack, w.ChopPowerLevel, _s.ChopPowerData, type, 1);
    InitRow(_s.ChopSpeedRow, lumberjack, w.ChopSpeedLevel, _s.ChopSpeedData, type, 2);
    InitRow(_s.WalkSpeedRow, lumberjack, w.MoveSpeedNormalLevel, _s.WalkSpeedData, type, 1);
    InitRow(_s.CarrySpeedRow, lumberjack, w.MoveSpeedCarryLevel, _s.CarrySpeedData, type, 2);
}

void LumberjackStatsTab::InitRow(StatRow* statRow, const LumberjackPtr& lumberjack,
                                 Engine::Rx::ReactiveProperty<int>& rowLevel, const Data::AttributeData* data,
                                 LumberjackDetailType type, int decimals) {
    if (!statRow || !data || !lumberjack) return;
    StatRow* row = statRow;
    // The lambdas below hold plain pointers to the worker and its level property and don't keep
    // the worker alive. Their subscriptions must end, through Clear or the next Init, before the
    // worker goes away.
    Lumberjack* w = lumberjack.get();
    Engine::Rx::ReactiveProperty<int>* level = &rowLevel;
    // Remembers the last level seen, shared by all copies of the lambda. It starts at the current
    // level, so showing a worker doesn't count as a raise: 2 to 3 animates, a reset from 3 to 0
    // doesn't.
    auto previous = std::make_shared<int>(rowLevel.Value());
    rowLevel
        .Subscribe([row, previous](const int& now) {
            if (now > *previous) row->AnimateLevelUp();
            *previous = now;
        })
        .AddTo(_disposable);
    // Ignores the value it is handed and reads level and points from the worker, so one lambda
    // serves both properties.
    auto refresh = [this, row, w, level, data, type, decimals](const int&) {
        RefreshRow(*row, *w, level->Value(), *data, type, decimals);
    };
    rowLevel.Subscribe(refresh).AddTo(_disposable);
    w->UnassignedAttributePoints.Subscribe(refresh).AddTo(_disposable);
    // Kept with the worker's subscriptions, not bound once: a handler left from an earlier worker
    // would spend that worker's points on the same tap.
    if (row->LevelUpButton)
        row->LevelUpButton->OnClick()
            .Subscribe([this, w, level, data](const Engine::Rx::Unit&) {
                if (!Spend(*w, *level, *data)) return;
                if (_s.ApLevelUpSound) _s.ApLevelUpSound->Play();
                if (_s.StatIncreasedAnalyticsEvent) {
                    auto& params = Game::Scripts::Services::Analytics::AnalyticsEvent::GetReusableDictionary();
                    params["attribute"] = data->Name();
                    _s.StatIncreasedAnalyticsEvent->Publish(params);
                }
            })
            .AddTo(_disposable);
}

void LumberjackStatsTab::RefreshRow(StatRow& row, const Lumberjack& worker, int k, const Data::AttributeData& data,
                                    LumberjackDetailType type, int decimals) {
    int p = worker.UnassignedAttributePoints.Value();
    // Levels are stored from 0 and shown from 1, so an untrained attribute reads 1.
    if (row.LevelText) row.LevelText->Value = fmt::format("{}", k + 1);
    std::string effect = FormatNumber(data.GetEffect(k), decimals) + data.Units;
    // Checked before the cost is looked up, so no price is asked for a step past the last level.
    if (k >= data.MaxLevel()) {
        row.SetText(effect, "MAX LEVEL");
        row.SetActive(false);
        if (row.ApNeededText) row.ApNeededText->Value.clear();
        return;
    }
    int cost = data.GetAttributeCostForLevel(k);
    // A worker on the hire list shows its effects and costs, but its rows stay inactive however
    // many points it has.
    if (p >= cost && type != LumberjackDetailType::Hireable) {
        row.SetText(effect, fmt::format("+{}", FormatNumber(data.EffectPerLevel, decimals == 1 ? 1 : 2)));
        row.SetActive(true);
    } else {
        row.SetText(effect, "");
        row.SetActive(false);
    }
    // Shown even when the points don't suffice, so the player sees what the step needs.
    if (row.ApNeededText) row.ApNeededText->Value = fmt::format("{} ap", cost);
}

}  // namespace UI::Windows::Lumberjacks::Detail
