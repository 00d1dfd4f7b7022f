#pragma once
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Follows the one pointer (a finger or the left mouse button) that went down inside a
// widget's rectangle and hands its moves over in canvas units: the drag that scrolling
// widgets share. The widget keeps its own "dragging" state and says what a drag does.
class PointerDrag {
public:
    // begin() when a pointer goes down inside `area` while `dragging` is false; move(delta)
    // for the held pointer's moves (the mouse's every frame it is held); end() when it lets go.
    template <class Begin, class Move, class End>
    void Follow(const GameObject& area, Input& input, const bool& dragging, Begin&& begin, Move&& move, End&& end) {
        // Pointers come in screen pixels; widgets live in canvas units.
        const Rect rect = CanvasLayout::RectOf(area);
        const Canvas* canvas = Canvas::RootOf(area);
        auto toCanvas = [canvas](const Vector2& p) { return canvas ? canvas->ScreenToCanvas(p) : p; };
        for (const Touch& t : input.Touches()) {
            if (t.Phase == TouchPhase::Began && !dragging && rect.Contains(toCanvas(t.Position))) {
                begin();
                _finger = t.FingerId;
            } else if (dragging && t.FingerId == _finger) {
                if (t.Phase == TouchPhase::Moved) move(toCanvas(t.DeltaPosition));
                if (t.Phase == TouchPhase::Ended) end();
            }
        }
        const Vector2 mouse = input.MousePosition();
        if (input.GetMouseButtonDown(MouseButton::Left) && !dragging && rect.Contains(toCanvas(mouse))) {
            begin();
            _finger = Mouse;
            _lastMouse = mouse;
        } else if (dragging && _finger == Mouse) {
            move(toCanvas(mouse - _lastMouse));
            _lastMouse = mouse;
            if (!input.GetMouseButton(MouseButton::Left)) end();
        }
    }

    // The drag is over: no pointer is followed.
    void Reset() { _finger = NoFinger; }

private:
    static constexpr int NoFinger = -1;
    static constexpr int Mouse = -2;
    int _finger = NoFinger;
    Vector2 _lastMouse{0.0f};
};

}  // namespace Engine::UI
