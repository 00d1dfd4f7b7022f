#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {
class Canvas;
}

namespace UI {

// Picks how the interface scales with the screen, once, when created: screens up to 1.6
// times as tall as wide (tablets, desktop windows) scale by height; taller ones (portrait
// phones) keep the canvas's own match setting. The match counts where the canvas scales
// with the screen (Canvas::ScaleWithScreenSize).
class MatchWidthOrHeightUIAdaptor : public Engine::Component {
public:
    static constexpr float MaxRatioScaledByHeight = 1.6f;

    // Null: the Canvas on the same object.
    explicit MatchWidthOrHeightUIAdaptor(Engine::UI::Canvas* canvasScaler = nullptr) : _canvasScaler(canvasScaler) {}

protected:
    void Awake() override;

private:
    Engine::UI::Canvas* _canvasScaler;
};

}  // namespace UI
