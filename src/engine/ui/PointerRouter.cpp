/*
 * Turns each frame's touches into presses, drags and clicks on controls, with one slot per finger.
 * Route drives it: a touch that begins takes a slot and goes through Down, later moves go to Held,
 * and the end goes to Up, which repeats Held's tests before deciding on a click. A slot outlives
 * Up until a later Route no longer lists the finger, so Captured still answers on its last frame.
 * Hover is worked out separately, on request, from the mouse position Route stored last.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace Engine::UI {

PointerRouter::Press* PointerRouter::Find(int fingerId) {
    for (Press& p : _presses)
        if (p.Used && p.FingerId == fingerId) return &p;
    return nullptr;
}

const PointerRouter::Press* PointerRouter::Find(int fingerId) const {
    for (const Press& p : _presses)
        if (p.Used && p.FingerId == fingerId) return &p;
    return nullptr;
}

// A finger that begins again while its old slot is still in use gets that slot back, wiped, so no
// id ever holds two.
PointerRouter::Press* PointerRouter::Take(int fingerId) {
    Press* p = Find(fingerId);
    if (!p)
        for (Press& free : _presses)
            if (!free.Used) {
                p = &free;
                break;
            }
    if (!p) return nullptr;  // more fingers than slots: the extra ones stay the level's
    *p = Press{};
    p->Used = true;
    p->FingerId = fingerId;
    return p;
}

bool PointerRouter::Captured(int fingerId) const {
    const Press* p = Find(fingerId);
    return p && p->OnInterface;
}

GameObject* PointerRouter::HeldDown(int fingerId) const {
    const Press* p = Find(fingerId);
    // Moved stays set for the rest of the press, so a finger that wanders past the slop and comes
    // back no longer counts as holding.
    if (!p || !p->Over || p->Moved) return nullptr;
    Component* c = p->Control.Get();
    return c ? &c->GetGameObject() : nullptr;
}

void PointerRouter::Reset() {
    for (Press& p : _presses) p = Press{};
    _hovered.Reset();
    _hoveredAt = _routes;  // nothing hovered until the next frame's routing
}

GameObject* PointerRouter::Hovered() const {
    // Equal counters mean the answer for this routing is already known, so asking again costs no
    // hit test.
    if (_hoveredAt != _routes) {
        _hoveredAt = _routes;
        const PointerHit over = EventSystem::RaycastAt(_runtime, _mouse);
        _hovered = EventSystem::IsUsable(over.Handler) ? Ref<GameObject>(over.Control) : Ref<GameObject>();
    }
    return _hovered.Get();
}

void PointerRouter::DragSlider(Component& control, const Vector2& position) const {
    if (auto* slider = dynamic_cast<Slider*>(&control); slider && slider->IsUsable())
        EventSystem::MoveSliderTo(*slider, position);
}

void PointerRouter::Down(Press& p, const Vector2& position) {
    const PointerHit hit = EventSystem::RaycastAt(_runtime, position);
    p.Start = position;
    p.OnInterface = hit.OverInterface();
    p.Over = true;
    // OnInterface is already set here, so a finger on an unusable control is still captured, with
    // no Control to act on.
    if (!EventSystem::IsUsable(hit.Handler)) return;
    p.Control = Ref<Component>(hit.Handler);
    if (auto* button = dynamic_cast<Button*>(hit.Handler)) button->Press(position);
    DragSlider(*hit.Handler, position);
}

void PointerRouter::Held(Press& p, const Vector2& position, float slop) {
    Component* control = p.Control.Get();
    if (!control) return;
    if (glm::distance(position, p.Start) > slop) p.Moved = true;
    p.Over = EventSystem::RaycastAt(_runtime, position).Handler == control;
    DragSlider(*control, position);
}

void PointerRouter::Up(Press& p, const Vector2& position, float slop) {
    // Tests the final position too, so a finger that jumps away in its last frame does not click.
    Held(p, position, slop);
    Component* control = p.Control.Get();
    // Emptied so that Route's closing sweep finds no button to release a second time.
    p.Control.Reset();
    auto* button = dynamic_cast<Button*>(control);
    // Let go first: a hold ends whether or not this was a click.
    if (button) button->Release();
    // A slider took its value while dragged; a press that wandered off is no click.
    if (!control || !p.Over || p.Moved) return;
    if (button)
        button->Click();
    else if (auto* toggle = dynamic_cast<Toggle*>(control))
        toggle->Press();
}

void PointerRouter::Route(const Input& input) {
    // At 200 dots per inch this is 0.08 * 200 = 16 pixels.
    const float slop = ClickSlopInches * _runtime.GetScreen().Dpi();
    for (Press& p : _presses) p.Seen = false;
    for (const Touch& t : input.Touches()) {
        Press* p = t.Phase == TouchPhase::Began ? Take(t.FingerId) : Find(t.FingerId);
        if (!p) continue;
        p->Seen = true;
        switch (t.Phase) {
            case TouchPhase::Began:
                // Where it went down (a move may have come in the same frame), then where it is.
                Down(*p, t.Position - t.DeltaPosition);
                if (t.DeltaPosition != Vector2(0.0f)) Held(*p, t.Position, slop);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Held(*p, t.Position, slop); break;
            case TouchPhase::Ended: Up(*p, t.Position, slop); break;
        }
    }
    // A finger gone from the list ended last frame: its press is over.
    for (Press& p : _presses)
        if (p.Used && !p.Seen) {
            // Control is still set only if the finger vanished without an Ended phase; its button
            // is let go without a click.
            if (auto* button = dynamic_cast<Button*>(p.Control.Get())) button->Release();
            p = Press{};
        }

    _mouse = input.MousePosition();
    // Makes the cached hover stale, so the next Hovered call tests the new mouse position.
    ++_routes;
}

}  // namespace Engine::UI
