/*
 * Animates a pooled text label from the call of Animate to its return to the pool. One sequence
 * carries the rise, the growth and the fade, and its completion releases the object. A new
 * Animate, OnDisable and OnDestroy kill the sequence through StopTween, so that release does not
 * happen.
 */
#include "game/gameplay/ui/WorldText.h"

#include "game/gameplay/ui/Billboard.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Gameplay::UI {

Engine::Prefab WorldText::MakePrefab(std::string name) {
    return {std::move(name), [](Engine::GameObject& obj) {
                auto& label = obj.AddComponent<Engine::UI::Text>();
                label.Value.reserve(32);  // room for any amount it shows: taking one from the pool allocates nothing
                obj.AddComponent<WorldText>(Engine::Ref<Engine::UI::Text>(label));
                obj.AddComponent<Billboard>();  // a label in the level reads square to the camera
            }};
}

void WorldText::Awake() {
    if (!_label) _label = GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
}

void WorldText::Animate(const std::string& text, const Engine::Color& color, float duration, float offset) {
    StopTween();
    ++_animationSerial;
    Engine::UI::Text* label = _label.Get();
    if (!label) {
        Engine::Log::Error("WorldText - \"{}\" has no text label", GetGameObject().Name());
        return;
    }
    Engine::TweenManager* tweens = &GetRuntime().Tweens();
    if (!tweens) {
        Engine::Log::Error("WorldText - no tween manager");
        return;
    }

    label->Value = text;
    label->TextColor = color;
    // Both opacities are reset, since a finished run leaves Alpha at 0; the alpha passed in
    // `color` is ignored.
    label->TextColor.A = 1;
    label->Alpha = 1;
    Engine::Transform& t = GetTransform();
    t.SetLocalScale(Engine::Vector3(0));

    const Engine::Vector3 top = t.Position() + Engine::Vector3(0, offset, 0);
    auto fade = tweens->DoFade([label] { return label->Alpha; }, [label](float a) { label->Alpha = a; }, 0, FadeSeconds)
                    .SetLink(*label);
    _tween = tweens->CreateSequence();
    // Rise and growth start together; the fade starts at offset - 0.3, but not before 0. With
    // duration 1 and offset 2 the rise ends at 1 s, the fade runs from 1.7 to 2 s, and only then
    // does the sequence complete.
    _tween.Append(tweens->DoMove(t, top, duration).SetEase(Engine::Ease::OutCubic))
        .Join(tweens->DoScale(t, 1.0f, ScaleInSeconds))
        .Insert(std::max(0.0, double(offset) - FadeSeconds), fade);
    _tween.OnComplete([this] {
        // Dropped first, so that a StopTween during the release finds no running sequence to kill.
        _tween = {};
        GetRuntime().Pool().Release(GetGameObject());
    });
}

void WorldText::OnDisable() { StopTween(); }
void WorldText::OnDestroy() { StopTween(); }

void WorldText::StopTween() {
    // Killed without completing: a label stopped early is not handed back by its animation.
    _tween.Kill();
    _tween = {};
}

}  // namespace Gameplay::UI
