/*
 * Turns a reward into a shuffled queue of coin and gem drops in Init, then pays them one by one
 * from Update, about a second apart. When the queue is used up the component switches itself off,
 * and another Init rebuilds the queue and switches it on again.
 */
#include "game/gameplay/view/boosters/RabbitBoosterView.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/Sound.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/boosters/AnimalAiControl.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/utils/Extensions.h"

#include <algorithm>

namespace Gameplay::View::Boosters {

void RabbitBoosterView::Init(float duration, double normalCurrencyReward, double bonusCurrencyReward,
                             Engine::Transform* firstWaypoint) {
    _ticks.clear();
    _nextTick = 0;
    _ticksList.clear();
    // For a duration of 10 with 60 coins and 4 gems, m is 4 and coinTime 6: six drops of 10 coins
    // and four of 1 gem. With no gems m is 0, so the gem loop doesn't run and nothing is divided
    // by 0.
    const float m = std::min(duration * 0.5f, float(bonusCurrencyReward));
    const float coinTime = duration - m;
    for (int k = 0; float(k) < coinTime; ++k) _ticksList.push_back({false, normalCurrencyReward / double(coinTime)});
    for (int k = 0; float(k) < m; ++k) _ticksList.push_back({true, bonusCurrencyReward / double(m)});
    Utils::Extensions::Shuffle(GetRuntime(), _ticksList);
    _ticks.insert(_ticks.end(), _ticksList.begin(), _ticksList.end());
    _durationUntilTick = 1;
    if (_s.AiControl) _s.AiControl->SetTarget(firstWaypoint);
    SetEnabled(true);
}

void RabbitBoosterView::Update() {
    // Unscaled time keeps the drops coming at the same pace when game time is slowed or stopped.
    _durationUntilTick -= float(GetRuntime().GetTime().UnscaledDeltaTime);
    if (_durationUntilTick >= 0) return;
    if (TicksLeft()) Pay(_ticks[_nextTick++]);
    // Adding 1 instead of setting it keeps the overshoot: at -0.2 the next wait is 0.8. A long
    // frame still pays one drop, and the following updates catch up.
    _durationUntilTick += 1;
    if (!TicksLeft()) SetEnabled(false);
}

void RabbitBoosterView::Pay(const TickData& tick) {
    Services::Currency* currency = tick.Premium ? _s.PremiumCurrency : _s.NormalCurrency;
    // Without a currency nothing is added, but the label still appears, in white and without a
    // token, and the sound still plays.
    if (currency) currency->AddMoneySafe(tick.Amount);
    if (_s.WorldTextTemplate.Build) {
        Engine::Vector3 at = GetTransform().Position() + Engine::Vector3(0, 1, 0);
        auto& obj = GetRuntime().Pool().Take(_s.WorldTextTemplate, at, Engine::Quaternion(1, 0, 0, 0));
        if (auto* label = obj.GetComponent<Gameplay::UI::WorldText>()) {
            // Appended rather than "+" + ...: g++ 12 warns (falsely) on that form when optimising.
            std::string text = "+";
            text += Services::PriceFormatter::FormatPrice(tick.Amount, false);
            if (currency) text += currency->InTextActiveToken;
            label->Animate(text, currency ? currency->TextColor : Engine::Color{1, 1, 1, 1}, LabelSeconds,
                           GetRuntime().GetRandom().Range(4.0f, 6.0f));
        }
    }
    if (Audio::Sound* sound = tick.Premium ? _s.GemGainSound : _s.CoinGainSound) sound->Play(Engine::Vector3(0));
}

}  // namespace Gameplay::View::Boosters
