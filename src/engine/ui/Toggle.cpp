/*
 * Stores a new state before publishing it, so a subscriber that reads IsOn sees the new value.
 */
#include "engine/ui/Toggle.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool on) {
    if (_isOn == on) return;
    _isOn = on;
    _valueChanged.OnNext(on);
}

bool Toggle::Press() {
    if (!Interactable || !IsActiveAndEnabled()) return false;
    SetIsOn(!_isOn);
    return true;
}

}  // namespace Engine::UI
