#include "game/ui/styles/SpinningView.h"

#include "engine/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace UI::Styles {

void SpinningView::OnEnable() {
    Engine::Transform* target = _target ? _target : &GetTransform();
    target->SetLocalEulerAngles(Engine::Vector3(0));
    if (!GetRuntime().Presenting()) return;  // a glow nobody sees need not turn
    // Three linear thirds of a turn, 2 s each, make one even turn.
    _tween = GetRuntime()
                 .Tweens()
                 .DoValue<float>([] { return 0.0f; },
                                 [target](float angle) { target->SetLocalEulerAngles(Engine::Vector3(0, 0, angle)); },
                                 360.0f, SecondsPerTurn)
                 .SetEase(Engine::Ease::Linear)
                 .SetLoops(-1)
                 .SetUpdate(Engine::TimeKind::Real)
                 .SetLink(GetGameObject());
}

void SpinningView::OnDisable() {
    if (_tween.IsActive()) _tween.Kill();
}

}  // namespace UI::Styles
