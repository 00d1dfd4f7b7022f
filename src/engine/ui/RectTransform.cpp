/*
 * Place and FillParent write the anchors and offsets from which Resolve computes the corners.
 */
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void RectTransform::FillParent() {
    AnchorMin = Vector2(0.0f);
    AnchorMax = Vector2(1.0f);
    OffsetMin = OffsetMax = Vector2(0.0f);
}

void RectTransform::Place(const Vector2& anchor, const Vector2& size, const Vector2& position) {
    AnchorMin = AnchorMax = anchor;
    // Uses the Pivot set beforehand: size 100 by 40 with pivot 0.5 at position 0 gives offsets
    // (-50, -20) and (50, 20).
    OffsetMin = position - size * Pivot;
    OffsetMax = position + size * (Vector2(1.0f) - Pivot);
}

Rect RectTransform::Resolve(const Rect& parent) const {
    Vector2 size = parent.Size();
    Rect r;
    r.Min = parent.Min + size * AnchorMin + OffsetMin;
    r.Max = parent.Min + size * AnchorMax + OffsetMax;
    return r;
}

}  // namespace Engine::UI
