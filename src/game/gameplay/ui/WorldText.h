#pragma once
#include <cstdint>
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Gameplay::UI {

// A floating number label in the level: rises, grows in, fades out, then returns itself to
// the object pool. Callers take it from the pool at a world position and call Animate.
class WorldText : public Engine::Component {
public:
    static constexpr double ScaleInSeconds = 0.3;
    static constexpr double FadeSeconds = 0.3;

    // The label's text widget; empty finds one on the object or its children when created.
    explicit WorldText(Engine::Ref<Engine::UI::Text> label = {}) : _label(std::move(label)) {}

    // A pooled label: a text widget and this component.
    static Engine::Prefab MakePrefab(std::string name = "WorldText");

    // Rises by `offset` over `duration` seconds; the fade ends `offset` seconds after the start
    // (the rise height read as seconds), so the label lasts max(duration, offset).
    void Animate(const std::string& text, const Engine::Color& color, float duration, float offset);

    Engine::UI::Text* Label() const { return _label.Get(); }
    bool IsAnimating() const { return _tween.IsActive(); }
    // Counts the animations started on this label: a pooled label taken again by someone
    // else reads a new number, so a caller can tell whether it still shows its own text.
    uint64_t AnimationSerial() const { return _animationSerial; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopTween();

    Engine::Ref<Engine::UI::Text> _label;
    Engine::Sequence _tween;
    uint64_t _animationSerial = 0;
};

}  // namespace Gameplay::UI
