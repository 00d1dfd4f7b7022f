/*
 * Turns anchors and offsets into a rectangle inside the parent's, and sets them for two common
 * arrangements.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace Engine::UI {

void RectTransform::FillParent() {
    AnchorMin = Vector2(0.0f);
    AnchorMax = Vector2(1.0f);
    OffsetMin = OffsetMax = Vector2(0.0f);
}

void RectTransform::Place(const Vector2& anchor, const Vector2& size, const Vector2& position) {
    AnchorMin = AnchorMax = anchor;
    // Uses the Pivot of this moment: size 100 x 40 at position zero with a centred pivot gives
    // offsets (-50, -20) and (50, 20).
    OffsetMin = position - size * Pivot;
    OffsetMax = position + size * (Vector2(1.0f) - Pivot);
}

Rect RectTransform::Resolve(const Rect& parent) const {
    Vector2 size = parent.Size();
    Rect r;
    r.Min = parent.Min + size * AnchorMin + OffsetMin;
    r.Max = parent.Min + size * AnchorMax + OffsetMax;
    // The object's local scale grows or shrinks the box about its pivot (pops, pulses).
    const Vector3 scale = GetGameObject().GetTransform().LocalScale();
    if (scale.x != 1.0f || scale.y != 1.0f) {
        // Taken before either corner moves: 0..100 with pivot 0.5 and scale 2 becomes -50..150.
        const Vector2 pivot = r.Min + (r.Max - r.Min) * Pivot;
        r.Min = pivot + (r.Min - pivot) * Vector2(scale.x, scale.y);
        r.Max = pivot + (r.Max - pivot) * Vector2(scale.x, scale.y);
    }
    return r;
}

}  // namespace Engine::UI
