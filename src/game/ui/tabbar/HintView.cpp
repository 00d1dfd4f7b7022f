/*
 * Runs a one-time bubble: a high enough company level starts a delay, the end of the delay shows
 * the bubble, and a second delay or a click on either button hides it. One timer serves both
 * waits, so setting it for one drops the other. The flag in the storage ends the cycle: Check goes
 * no further once it is there.
 */
#include "game/ui/tabbar/HintView.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/utils/Constants.h"

namespace UI::TabBar {

bool HintView::IsShown() const { return _s.Target && _s.Target->GetGameObject().IsActiveSelf(); }

void HintView::OnEnable() {
    _disposable.Clear();
    if (_s.Target) {
        // Show only tweens the scale up to 1, so the bubble has to start from zero to grow.
        _s.Target->SetLocalScale(Engine::Vector3(0));
        _s.Target->GetGameObject().SetActive(false);
    }
    // A click during the display delay counts too: the flag is saved and Hide drops the pending
    // timer, so the bubble does not appear afterwards.
    auto dismiss = [this](const Engine::Rx::Unit&) {
        if (_s.GenericStorage) _s.GenericStorage->AddFlag(_s.FlagName);
        Hide();
    };
    if (_s.CloseButton) _disposable.Add(_s.CloseButton->OnClick().Subscribe(dismiss));
    if (_s.HintedActionPerformedButton) _disposable.Add(_s.HintedActionPerformedButton->OnClick().Subscribe(dismiss));
    if (_s.CompanyModel)
        _disposable.Add(_s.CompanyModel->Level.Subscribe([this](const int& level) {
            // There are two thresholds, this one and the unlock level in Check. With 1 here and an
            // unlock level of 4, levels 1 to 3 pass this line and stop there.
            if (level >= _s.LevelRequired) Check();
        }));
}

void HintView::OnDisable() {
    _disposable.Clear();
    _timer.Dispose();
    if (_s.Target) _s.Target->GetGameObject().SetActive(false);
}

void HintView::OnDestroy() {
    _disposable.Dispose();
    _timer.Dispose();
}

void HintView::Check() {
    if (!_s.CompanyModel || !_s.GenericStorage) return;
    if (_s.CompanyModel->Level.Value() < ::Utils::Constants::GetUnlockLevel(_s.UnlockType)) return;
    if (_s.GenericStorage->HasFlag(_s.FlagName)) return;
    Engine::Log::Info("Start timer");
    // A level gained during the delay starts the wait over instead of leaving two timers running.
    _timer.Dispose();
    _timer = Engine::Rx::Timer(GetRuntime().GetScheduler(), _s.DisplayDelay).Subscribe([this](const long&) { Show(); });
}

void HintView::Show() {
    _timer.Dispose();
    if (!_s.Target) return;
    _s.Target->GetGameObject().SetActive(true);
    GetRuntime().Tweens().DoScale(*_s.Target, Engine::Vector3(1), TweenSeconds).SetEase(Engine::Ease::OutBack).SetLink(GetGameObject());
    // Written at once, so the hint never comes back even if the game closes now.
    if (_s.GenericStorage) _s.GenericStorage->AddFlag(_s.FlagName);
    _timer = Engine::Rx::Timer(GetRuntime().GetScheduler(), _s.DisplayDuration).Subscribe([this](const long&) { Hide(); });
}

void HintView::Hide() {
    _timer.Dispose();
    if (!_s.Target) return;
    Engine::Transform* target = _s.Target;
    // A bubble closed while still growing would otherwise have two tweens pulling its scale
    // opposite ways.
    GetRuntime().Tweens().KillTweensOf(target);
    GetRuntime()
        .Tweens()
        .DoScale(*target, Engine::Vector3(0), TweenSeconds)
        .SetEase(Engine::Ease::InBack)
        .SetLink(GetGameObject())
        .OnComplete([target] { target->GetGameObject().SetActive(false); });
}

}  // namespace UI::TabBar
