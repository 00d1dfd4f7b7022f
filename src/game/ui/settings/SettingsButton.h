#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}

namespace UI::Windows::Settings {

// The top bar's way into the settings window; Esc with nothing open to close leads there too.
class SettingsButton : public Engine::Component {
public:
    explicit SettingsButton(Engine::UI::Button* settingsButton) : _settingsButton(settingsButton) {}

    // Opens the settings window and fills it.
    static void OpenSettings(Engine::Runtime& runtime);

protected:
    void Start() override;

private:
    Engine::UI::Button* _settingsButton;
};

}  // namespace UI::Windows::Settings
