#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

// Where an interface element sits inside its parent's rectangle: anchors (0..1 of the
// parent), a pivot (0..1 of itself) and pixel offsets of its corners from the anchors.
// Screen space: x to the right, y down, in reference pixels before the canvas scale.
struct Rect {
    Vector2 Min{0.0f};
    Vector2 Max{0.0f};
    Vector2 Size() const { return Max - Min; }
    bool Contains(const Vector2& p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f};
    Vector2 AnchorMax{0.5f};
    Vector2 Pivot{0.5f};
    Vector2 OffsetMin{0.0f};  // corner at AnchorMin, in pixels
    Vector2 OffsetMax{0.0f};  // corner at AnchorMax, in pixels

    // Stretches over the whole parent: anchors 0..1, both offsets zero.
    void FillParent();
    // A fixed-size box anchored at one point of the parent; `position` is where the pivot
    // lands, relative to the anchor.
    void Place(const Vector2& anchor, const Vector2& size, const Vector2& position = Vector2(0.0f));
    // This element's rectangle inside `parent`, scaled about the pivot by the object's local
    // scale (x and y).
    Rect Resolve(const Rect& parent) const;

    // The rectangle of the last layout pass (CanvasLayout), in canvas units and in screen
    // pixels. Zero until a pass has reached this element.
    const Rect& LayoutRect() const { return _layoutRect; }
    const Rect& ScreenRect() const { return _screenRect; }

private:
    friend class CanvasLayout;
    Rect _layoutRect;
    Rect _screenRect;
};

}  // namespace Engine::UI
