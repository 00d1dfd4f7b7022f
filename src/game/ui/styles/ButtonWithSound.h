#pragma once
#include "engine/scene/Component.h"

namespace Audio {
class Sound;
}
namespace Engine::UI {
class Button;
}

namespace UI::Styles {

// Plays its sound on every click of its button.
class ButtonWithSound : public Engine::Component {
public:
    ButtonWithSound(Engine::UI::Button* button, Audio::Sound* sound) : _button(button), _sound(sound) {}

protected:
    void Start() override;

private:
    Engine::UI::Button* _button;
    Audio::Sound* _sound;
};

}  // namespace UI::Styles
