/*
 * Shows a hint at level 1 once the XP goal is met and a delay has passed, and shrinks it away when
 * the level rises. Start hides the target, then either waits for the XP or starts the timer at
 * once; the timer leads to Show, and the level subscription to Hide. Both tween the same target's
 * scale, so each kills the running tween first.
 */
#include "game/ui/windows/company/LevelUpCompanyHint.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/model/CompanyModel.h"

namespace UI::Windows::Company {

void LevelUpCompanyHint::Start() {
    if (!_target || !_companyModel) return;
    _target->SetLocalScale(Engine::Vector3(0));
    _target->GetGameObject().SetActive(false);
    Gameplay::Model::CompanyModel& company = *_companyModel;
    // Past level 1 the target simply stays hidden and nothing is subscribed.
    if (company.Level.Value() != 1) return;

    if (company.CurrentXp.Value() < company.XpNextLevel().Value()) {
        _waitForXp = company.CurrentXp.AsObservable()
                         .Where([&company](const int& xp) { return xp >= company.XpNextLevel().Value(); })
                         .Take(1)
                         .Subscribe([this](const int&) { StartTimer(); });
        Disposables().Add(_waitForXp);
    } else {
        StartTimer();
    }
    Disposables().Add(company.Level.Subscribe([this](const int& level) {
        if (level > 1) Hide();
    }));
}

void LevelUpCompanyHint::StartTimer() {
    StopTimer();
    _timer = GetRuntime().GetScheduler().Schedule(Engine::TimeKind::Game, ShowDelaySeconds, 0, [this] {
        // The timer has fired, so its id is dropped before a later StopTimer could try to cancel
        // it.
        _timer.reset();
        Show();
    });
}

void LevelUpCompanyHint::StopTimer() {
    if (_timer) GetRuntime().GetScheduler().Cancel(*_timer);
    _timer.reset();
}

void LevelUpCompanyHint::Show() {
    if (!_target) return;
    _target->GetGameObject().SetActive(true);
    GetRuntime().Tweens().KillTweensOf(_target);
    GetRuntime().Tweens().DoScale(*_target, Engine::Vector3(1), TweenSeconds).SetEase(Engine::Ease::OutBack).SetLink(GetGameObject());
}

void LevelUpCompanyHint::Hide() {
    // A level-up within the delay would otherwise be followed by the hint appearing.
    StopTimer();
    if (!_target) return;
    Engine::Transform* target = _target;
    GetRuntime().Tweens().KillTweensOf(target);
    GetRuntime()
        .Tweens()
        .DoScale(*_target, Engine::Vector3(0), TweenSeconds)
        .SetEase(Engine::Ease::InBack)
        .SetLink(GetGameObject())
        .OnComplete([target] { target->GetGameObject().SetActive(false); });
}

}  // namespace UI::Windows::Company
