#pragma once
#include "game/ui/windows/Window.h"

namespace UI::Windows::Settings {

// Who made the game; static text closed through its close buttons.
class CreditsWindow : public Window {
public:
    using Window::Window;
};

}  // namespace UI::Windows::Settings
