#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// The root of one interface tree: the object holding it and everything below. Its
// rectangle is the screen divided by the scale factor; children lay out inside it. A
// canvas below another canvas is just part of the outer tree.
class Canvas : public Component {
public:
    Vector2 ReferenceResolution{1920.0f, 1080.0f};
    float ScaleFactor = 1;
    int SortOrder = 0;  // higher draws above
    // Off: the fixed ScaleFactor. On: the scale follows the screen against
    // ReferenceResolution, by width (match 0), by height (match 1) or a blend between.
    bool ScaleWithScreenSize = false;
    float MatchWidthOrHeight = 0;  // 0..1
    // The smallest canvas, in its own units, that the screen's interface scale may leave: a
    // scale above 1 is held back to what still leaves this much room (never below 1).
    Vector2 MinimumSize{0.0f};

    // With ScaleWithScreenSize, 2 to the power of the blend (by MatchWidthOrHeight) of the
    // log2 width and height ratios of screen to reference, so that a blend of 0.5 between
    // half the width and double the height scales by 1, times the screen's interface scale.
    // Otherwise ScaleFactor. Either way
    // 1 when the result is not a positive finite number.
    float Scale() const;
    // The canvas rectangle in canvas units: origin top-left, the screen size over Scale().
    Rect CanvasRect() const;
    Vector2 ScreenToCanvas(const Vector2& screenPoint) const { return screenPoint / Scale(); }

    // True when no ancestor holds a canvas.
    bool IsRoot() const;
    // The outermost canvas on `obj` or its ancestors, or null.
    static Canvas* RootOf(const GameObject& obj);

    // Enabled canvases of the runtime, bottom first: by SortOrder, ties by the order they
    // were enabled in. Sorted in place on each call; allocates nothing.
    static const std::vector<Ref<Canvas>>& EnabledCanvases(Runtime& runtime);
    // The same order as a key, for sorting canvases that are not enabled too.
    bool DrawsBelow(const Canvas& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _enableSerial = 0;
};

}  // namespace Engine::UI
