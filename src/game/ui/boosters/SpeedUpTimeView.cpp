/*
 * Counts down the speed-up time bought by taps and drives the global time scale from it. The first
 * tap raises the scale and switches the view on; further taps only add time, and running out
 * switches it off again. While it is off, each running frame writes the booster's own scale back.
 */
#include "game/ui/boosters/SpeedUpTimeView.h"

#include "engine/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/model/BoostersModel.h"

#include <algorithm>

namespace UI::Boosters {

SpeedUpTimeView::SpeedUpTimeView(Setup setup) : _s(setup) { _usesUpdate = true; }

void SpeedUpTimeView::Start() {
    if (_s.Button)
        Disposables().Add(_s.Button->OnClick().Subscribe([this](const Engine::Rx::Unit&) { AddSpeedUpTime(_s.TimePerTap); }));
}

float SpeedUpTimeView::BoosterTimeScale() const { return _s.BoostersModel ? _s.BoostersModel->TimeScale() : 1.0f; }

void SpeedUpTimeView::Update() {
    const Engine::Time& time = GetRuntime().GetTime();
    if (time.TimeScale <= 0) return;  // the clock is stopped: nothing counts down, nothing is written
    // Unscaled time, so the faster clock doesn't use up the player's tapped seconds sooner.
    RemoveSpeedUpTime(float(time.UnscaledDeltaTime));
    if (_s.FillImage) _s.FillImage->SetFillAmount(_s.MaxTime > 0 ? _speedUpTimeRemaining / _s.MaxTime : 0.0f);
}

void SpeedUpTimeView::RemoveSpeedUpTime(float time) {
    if (!_isOn) {
        // Written every frame, so the clock comes back to normal the frame the booster ends.
        GetRuntime().GetTime().TimeScale = BoosterTimeScale();
        return;
    }
    _speedUpTimeRemaining -= time;
    if (_speedUpTimeRemaining > 0) return;
    // The rising tween may still be running; left alive, it would write the scale alongside the
    // falling one.
    StopChange();
    _isOn = false;
    _speedUpTimeRemaining = 0;
    ChangeTimeScale(BoosterTimeScale());
}

void SpeedUpTimeView::AddSpeedUpTime(float time) {
    // Only the first tap multiplies the scale, so quick tapping can't stack SpeedAmount.
    if (!_isOn && _speedUpTimeRemaining <= 0) {
        StopChange();
        _isOn = true;
        ChangeTimeScale(double(BoosterTimeScale()) * _s.SpeedAmount);
    }
    // Time is capped at MaxTime: with a limit of 1, a tap worth 1 at 0.4 left gives 1, not 1.4.
    _speedUpTimeRemaining = std::min(_speedUpTimeRemaining + time, _s.MaxTime);
}

void SpeedUpTimeView::ChangeTimeScale(double to) {
    auto* tweens = &GetRuntime().Tweens();
    if (!tweens) {
        GetRuntime().GetTime().TimeScale = to;
        return;
    }
    Engine::Runtime* rt = &GetRuntime();
    // Runs on real time, since the value it changes is the game clock's own speed.
    _lastSpeedUpTween = tweens->DoValue<double>([rt] { return rt->GetTime().TimeScale; },
                                                [rt](double v) { rt->GetTime().TimeScale = v; }, to, ChangeSeconds)
                            .SetUpdate(Engine::TimeKind::Real)
                            .SetLink(*this);
}

void SpeedUpTimeView::StopChange() {
    if (_lastSpeedUpTween.IsActive()) _lastSpeedUpTween.Kill();
}

void SpeedUpTimeView::OnDestroy() { StopChange(); }

}  // namespace UI::Boosters
