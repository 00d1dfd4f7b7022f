#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class RenderTexture;
}

namespace Engine::UI {

// A sprite drawn over the element's rectangle, tinted, optionally filled only in part
// (progress bars). A raycast target takes pointer hits, so it hides what lies below.
class Image : public Component {
public:
    std::string SpriteId;
    // Drawn instead of the sprite when set: what a camera rendered (a worker's portrait).
    const RenderTexture* Texture = nullptr;
    Engine::Color Color{1, 1, 1, 1};
    bool RaycastTarget = true;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; not-a-number reads as 0.
    void SetFillAmount(float amount) { _fillAmount = amount >= 0 ? (amount <= 1 ? amount : 1.0f) : 0.0f; }

private:
    float _fillAmount = 1;
};

}  // namespace Engine::UI
