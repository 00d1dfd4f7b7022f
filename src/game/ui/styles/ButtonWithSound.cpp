/*
 * Plays the sound at the origin on each click; the handler captures the sound pointer, not the
 * component.
 */
#include "game/ui/styles/ButtonWithSound.h"

#include "engine/ui/Button.h"
#include "game/audio/Sound.h"

namespace UI::Styles {

void ButtonWithSound::Start() {
    if (!_button || !_sound) return;
    Disposables().Add(_button->OnClick().Subscribe([sound = _sound](const Engine::Rx::Unit&) { sound->Play(Engine::Vector3(0)); }));
}

}  // namespace UI::Styles
