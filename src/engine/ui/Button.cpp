/*
 * Press and Release store the new state before they emit, so a listener that asks the button sees
 * it.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

bool Button::Click() {
    if (!IsUsable()) return false;
    _click.OnNext(Rx::Unit{});
    return true;
}

bool Button::Press() {
    if (!IsUsable()) return false;
    _pressPosition.reset();
    _pressed = true;
    _press.OnNext(Rx::Unit{});
    return true;
}

bool Button::Press(const Vector2& screenPoint) {
    if (!IsUsable()) return false;
    _pressPosition = screenPoint;
    _pressed = true;
    _press.OnNext(Rx::Unit{});
    return true;
}

// Does not ask IsUsable, so a button made unusable while held still ends its press.
bool Button::Release() {
    if (!_pressed) return false;
    _pressed = false;
    _release.OnNext(Rx::Unit{});
    return true;
}

}  // namespace Engine::UI
