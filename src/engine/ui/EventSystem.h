#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class Slider;

// What a pointer at a screen point lands on.
struct PointerHit {
    // The topmost raycast target under the point; null when the interface is not there
    // and the game world may take the pointer.
    GameObject* Target = nullptr;
    // The button, toggle or slider that handles the pointer: the target or its nearest
    // ancestor holding an enabled one. Null when the target is decoration only.
    GameObject* Control = nullptr;
    // The Button, Toggle or Slider component on Control.
    Component* Handler = nullptr;
    // A tap reached a usable control and pressed it.
    bool Activated = false;

    bool OverInterface() const { return Target != nullptr; }
};

// Routes pointer input to interface elements. The first one enabled in a runtime serves it.
//
// Hit order follows drawing: the canvas with the highest SortOrder first, inside a canvas
// children above their parent and later siblings above earlier ones. Raycast targets are
// shown objects with an enabled Button, Toggle or Slider, or an enabled Image whose
// RaycastTarget is on. The first target under the point takes the pointer, also when its
// control cannot be used (a greyed button keeps taps from the world).
class EventSystem : public Component {
public:
    static EventSystem* Current(Runtime& runtime);

    // Screen points: pixels, origin top-left, y down.
    bool IsPointerOverInterface(const Vector2& screenPoint) const;
    // Presses (and clicks) the control under the point: a button is pressed then clicked,
    // a toggle flips, a slider jumps to the point along its width.
    PointerHit Tap(const Vector2& screenPoint);

    // The same for any runtime, without an event system object (console, tests).
    // Neither allocates.
    static PointerHit RaycastAt(Runtime& runtime, const Vector2& screenPoint);
    static PointerHit TapAt(Runtime& runtime, const Vector2& screenPoint);
    // Every raycast target under the point, topmost first, into `out` (cleared first; a
    // warm vector allocates nothing).
    static void RaycastAll(Runtime& runtime, const Vector2& screenPoint, std::vector<GameObject*>& out);
    // Whether the handler can take the pointer now (interactable and shown).
    static bool IsUsable(const Component* handler);
    // Moves a slider's value to the screen point along its width.
    static void MoveSliderTo(Slider& slider, const Vector2& screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
