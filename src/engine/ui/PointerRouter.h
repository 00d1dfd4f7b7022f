#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {
class Input;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

// Real pointer input to the interface, through the event system's hit test. Each frame,
// after the input is sampled:
// - a finger going down on a usable button presses it; lifting it on the same control,
//   having moved no further than the click slop, clicks the button or flips the toggle;
// - a finger going down on a slider moves its value to the finger and keeps dragging it;
// - a finger that went down on the interface stays the interface's for its whole press,
//   so the level never takes it (Captured), wherever it moves;
// - the mouse hovers the topmost usable control under it.
// Works on fixed slots and references: a frame allocates nothing.
class PointerRouter {
public:
    // Movement, in inches, that still counts as a click.
    static constexpr float ClickSlopInches = 0.08f;

    explicit PointerRouter(Runtime& runtime) : _runtime(runtime) {}

    void Route(const Input& input);

    // The finger went down on the interface (true for this press, through its last frame).
    bool Captured(int fingerId) const;
    // The usable control under the mouse, or null (a greyed control is never hovered). Found
    // when first asked after a frame's routing: a run without a window never asks, and the
    // hit test is the dearest part of routing.
    GameObject* Hovered() const;
    // The control a finger holds down while it is still over it, or null.
    GameObject* HeldDown(int fingerId) const;
    // Forgets every press (tests, focus lost).
    void Reset();

private:
    struct Press {
        bool Used = false;
        bool Seen = false;
        int FingerId = 0;
        bool OnInterface = false;
        bool Moved = false;
        bool Over = false;
        Vector2 Start{0.0f};
        Ref<Component> Control;
    };

    Press* Find(int fingerId);
    const Press* Find(int fingerId) const;
    Press* Take(int fingerId);
    void Down(Press& p, const Vector2& position);
    void Held(Press& p, const Vector2& position, float slop);
    void Up(Press& p, const Vector2& position, float slop);
    void DragSlider(Component& control, const Vector2& position) const;

    Runtime& _runtime;
    std::array<Press, 16> _presses{};
    Vector2 _mouse{0.0f};
    uint64_t _routes = 0;  // frames routed
    mutable uint64_t _hoveredAt = 0;  // the routing _hovered was found for
    mutable Ref<GameObject> _hovered;
};

}  // namespace Engine::UI
