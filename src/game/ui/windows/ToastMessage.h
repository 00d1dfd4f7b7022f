#pragma once
#include "game/ui/windows/Window.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace UI::Windows {

// A short message that closes itself after a while of game time.
class ToastMessage : public Window {
public:
    ToastMessage(Parts parts, Engine::UI::Text* text) : Window(std::move(parts)), _text(text) {}

    // Shows `text` and closes `duration` game seconds later; a second Init restarts the wait.
    void Init(const std::string& text, float duration);

private:
    Engine::UI::Text* _text;
};

}  // namespace UI::Windows
