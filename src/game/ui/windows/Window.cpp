/*
 * Gives every window kind its common life: opening with a pop and a sound, closing through its
 * buttons, and release. Close runs through the animator, if there is one, to FinishClose, which
 * tells the listeners first and then hands the window to the manager. Tab windows stop after the
 * notice.
 */
#include "game/ui/windows/Window.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/Sound.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/ui/windows/WindowAnimator.h"
#include "game/ui/windows/WindowManager.h"

namespace UI::Windows {

Engine::Rx::Observable<Engine::Rx::Unit> Window::OnClose() {
    // Made on first request, so a window nobody listens to has no subject and FinishClose skips
    // the event.
    if (!_onCloseSubject) _onCloseSubject = std::make_unique<Engine::Rx::Subject<Engine::Rx::Unit>>();
    return _onCloseSubject->AsObservable();
}

void Window::Open() {
    if (_parts.Animator)
        _parts.Animator->AnimateOpen();
    else if (auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>())
        rect->FillParent();
    PlayOpenPop();
    if (_parts.OpenSound) _parts.OpenSound->Play(Engine::Vector3(0));
}

void Window::PlayOpenPop() {
    if (!GetRuntime().Presenting()) return;  // only for the eye
    // The framed panel pops, not the dim behind it, which keeps covering the whole screen.
    Engine::Transform* part = &GetTransform();
    // Only direct children are searched and the first match wins; with neither name present the
    // whole window pops.
    for (Engine::Transform* child : GetTransform().Children()) {
        const std::string& name = child->GetGameObject().Name();
        if (name == "Frame" || name == "Panel") {
            part = child;
            break;
        }
    }
    Engine::TweenManager& tweens = GetRuntime().Tweens();
    // Ends a pop still running from an earlier opening, so that two tweens do not fight over the
    // scale.
    tweens.KillTweensOf(part);
    part->SetLocalScale(Engine::Vector3(PopFromScale, PopFromScale, 1));
    tweens.DoScale(*part, Engine::Vector3(1), PopSeconds)
        .SetEase(Engine::Ease::OutBack)
        .SetUpdate(Engine::TimeKind::Real)
        .SetLink(part->GetGameObject());
}

void Window::Close() {
    if (_parts.Animator)
        _parts.Animator->AnimateClose([this] { FinishClose(); });
    else
        FinishClose();
    if (_parts.CloseSound) _parts.CloseSound->Play(Engine::Vector3(0));
}

void Window::FinishClose() {
    // Listeners hear of the close before the manager releases the window, so they can still use
    // it.
    if (_onCloseSubject) _onCloseSubject->OnNext(Engine::Rx::Unit{});
    // A tab window stays alive: its tab bar hides it when it hears OnClose.
    if (TabBarController) return;
    if (WindowManager* manager = WindowManager::Instance(GetRuntime()))
        manager->CloseWindow(*this);
    else
        Engine::Log::Error("Window \"{}\" closed with no window manager to release it", GetGameObject().Name());
}

// Uses Disposables() and not Subscriptions(), because the latter is cleared by each Init and the
// close buttons would go dead.
void Window::Start() {
    // Lasts as long as the object, across every reuse from the pool.
    for (Engine::UI::Button* button : _parts.CloseButtons)
        if (button) Disposables().Add(button->OnClick().Subscribe([this](const Engine::Rx::Unit&) { Close(); }));
}

void Window::OnDestroy() { _disposable.Dispose(); }

void Window::ScaleToInterface(Gameplay::UI::ParticleEffect* particles) const {
    if (!particles) return;
    float scaleX = 1;
    // Starts at the parent, so the window's own scale is left out. Parents scaled 1.5 and 0.8 give
    // 1.2, applied to all axes of the effect. A second call would multiply again.
    for (const Engine::Transform* t = GetTransform().Parent(); t; t = t->Parent()) scaleX *= t->LocalScale().x;
    Engine::Transform& effect = particles->GetTransform();
    effect.SetLocalScale(effect.LocalScale() * scaleX);
}

}  // namespace UI::Windows
