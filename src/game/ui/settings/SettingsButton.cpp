/*
 * Opens the settings window from a button click or from an UnusedEscapeEvent on the bus. Both
 * paths end in OpenSettings, which also runs the window's Init, since that call fills and wires
 * it.
 */
#include "game/ui/settings/SettingsButton.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/tabbar/TabBarController.h"
#include "game/ui/windows/UnusedEscapeEvent.h"
#include "game/ui/windows/WindowManager.h"

namespace UI::Windows::Settings {

void SettingsButton::OpenSettings(Engine::Runtime& runtime) {
    if (WindowManager* manager = WindowManager::Instance(runtime))
        if (auto* window = manager->OpenWindow<SettingsWindow>()) window->Init();
}

void SettingsButton::Start() {
    GetRuntime()
        .Bus()
        .Receive<UnusedEscapeEvent>()
        .Subscribe([this](const UnusedEscapeEvent&) {
            // A selected tab takes the key first: it is closed, and the settings open only when no
            // tab is selected or no tab bar exists.
            auto* tabs = GetRuntime().Scenes().FindObjectOfType<::UI::TabBar::TabBarController>();
            if (tabs && tabs->SelectedEntry())
                GetRuntime().Bus().Publish(::UI::TabBar::CloseAllTabsEvent{});
            else
                OpenSettings(GetRuntime());
        })
        .AddTo(Disposables());
    // The escape subscription is made before this return, so it works without a button too.
    if (!_settingsButton) return;
    Disposables().Add(_settingsButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { OpenSettings(GetRuntime()); }));
}

}  // namespace UI::Windows::Settings
