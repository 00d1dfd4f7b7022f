#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {

// A sprite drawn over the element's rectangle, tinted, optionally filled only in part
// (progress bars). A raycast target takes pointer hits, so it hides what lies below.
class Image : public Component {
public:
    std::string SpriteId;
    Engine::Color Color{1, 1, 1, 1};
    bool RaycastTarget = true;
    // Non-zero: the picture of that render texture (RenderTexture::Id) is shown instead of the
    // sprite, once a camera has drawn into it.
    uint32_t RenderTextureId = 0;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; not-a-number reads as 0.
    void SetFillAmount(float amount) { _fillAmount = amount >= 0 ? (amount <= 1 ? amount : 1.0f) : 0.0f; }

private:
    float _fillAmount = 1;
};

}  // namespace Engine::UI
