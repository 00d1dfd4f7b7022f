#include "game/ui/settings/SettingsButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/windows/WindowManager.h"

namespace UI::Windows::Settings {

void SettingsButton::OpenSettings() {
    if (WindowManager* manager = WindowManager::Instance())
        if (auto* window = manager->OpenWindow<SettingsWindow>()) window->Init();
}

void SettingsButton::Start() {
    if (!_settingsButton) return;
    Disposables().Add(_settingsButton->OnClick().Subscribe([](const Engine::Rx::Unit&) { OpenSettings(); }));
}

}  // namespace UI::Windows::Settings
