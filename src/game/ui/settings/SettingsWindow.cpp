/*
 * Wires the settings rows to saved variables and to other windows. For the switches, the notation
 * and the scale, a click only writes the variable, and a subscription to that variable repaints
 * the row, so the display also follows changes made elsewhere. The remaining buttons open a
 * window, call a helper or report through a toast. Init has to run after the window is opened,
 * because the subscriptions are made there.
 */
#include "game/ui/settings/SettingsWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/services/saveexport/SaveTransfer.h"
#include "game/ui/scale/InterfaceScaleSystem.h"
#include "game/ui/settings/CreditsWindow.h"
#include "game/ui/settings/ImportSaveWindow.h"
#include "game/ui/settings/StatisticsWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/styles/ColoredButton.h"
#include "game/ui/windows/WindowManager.h"
#include "game/services/PriceFormatter.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"

namespace UI::Windows::Settings {

void SettingsWindow::Init() {
    // Drops the handlers of an earlier Init. Otherwise a second Init would leave two click
    // handlers on a switch, and one press would flip it twice, back to where it was.
    Subscriptions().Clear();
    if (_s.VersionText) _s.VersionText->Value = "Version " + Engine::Application::Version();
    FollowSwitch(_s.MusicBool, _s.MusicButton, _s.MusicButtonColor, _s.MusicButtonText);
    FollowSwitch(_s.SfxBool, _s.SfxButton, _s.SfxButtonColor, _s.SfxButtonText);
    FollowSwitch(_s.ContinueByItselfBool, _s.ContinueByItselfButton, _s.ContinueByItselfButtonColor,
                 _s.ContinueByItselfButtonText);
    FollowNotation();
    FollowScale();
    FollowSaveButtons();
    if (_s.ReviewButton)
        Subscriptions().Add(_s.ReviewButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            // Goes straight to rating, without the review window in between; Rate also records
            // that the player rated.
            if (_s.ReviewHelper) _s.ReviewHelper->Rate();
        }));
    if (_s.CreditsButton)
        Subscriptions().Add(_s.CreditsButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            if (WindowManager* manager = WindowManager::Instance(GetRuntime())) manager->OpenWindow<CreditsWindow>();
        }));
}

// Without a variable the row stays as it is and its button gets no handler. The button, its colour
// and its text are each optional, so a row may lack some of them.
void SettingsWindow::FollowSwitch(Korvel::Variables::BoolVariable* variable, Engine::UI::Button* button,
                                  Styles::ColoredButton* color, Engine::UI::Text* text) {
    if (!variable) return;
    // The handler holds the colour and text pointers by value, as the parameters are gone by the
    // time it runs; the styles are read from the setup.
    Subscriptions().Add(variable->Subscribe([this, color, text](const bool& on) {
        if (color) color->ApplyStyle(on ? _s.GreenStyle : _s.RedStyle);
        if (text) text->Value = on ? "On" : "Off";
    }));
    if (button)
        Subscriptions().Add(
            button->OnClick().Subscribe([variable](const Engine::Rx::Unit&) { variable->SetCurrentValue(!variable->CurrentValue()); }));
}

// The button has no on or off state, so its style is set once and only the label follows the
// variable.
void SettingsWindow::FollowNotation() {
    using Services::PriceFormatter;
    Korvel::Variables::IntVariable* variable = _s.NumberNotationInt;
    if (!variable) return;
    if (_s.NumberNotationButtonColor) _s.NumberNotationButtonColor->ApplyStyle(_s.GreenStyle);
    Subscriptions().Add(variable->Subscribe([this](const int32_t& value) {
        if (_s.NumberNotationButtonText)
            _s.NumberNotationButtonText->Value = NotationLabels[int(PriceFormatter::NotationFromInt(value))];
    }));
    if (_s.NumberNotationButton)
        Subscriptions().Add(_s.NumberNotationButton->OnClick().Subscribe([variable](const Engine::Rx::Unit&) {
            // The saved number goes through NotationFromInt before the step, and the remainder
            // leads from the last notation back to the first. With a NotationCount of 3, notation
            // 1 leads to 2 and 2 leads to 0.
            const int next = (int(PriceFormatter::NotationFromInt(variable->CurrentValue())) + 1) % PriceFormatter::NotationCount;
            variable->SetCurrentValue(next);
        }));
}

void SettingsWindow::FollowScale() {
    using Scale::InterfaceScaleSystem;
    Korvel::Variables::IntVariable* variable = _s.InterfaceScaleInt;
    if (!variable) return;
    if (_s.InterfaceScaleButtonColor) _s.InterfaceScaleButtonColor->ApplyStyle(_s.GreenStyle);
    Subscriptions().Add(variable->Subscribe([this](const int32_t& value) {
        // Shows the clamped figure, the same one InterfaceScaleSystem applies: a saved 200 reads
        // "150 %".
        if (_s.InterfaceScaleButtonText) _s.InterfaceScaleButtonText->Value = std::to_string(InterfaceScaleSystem::Clamped(value)) + " %";
    }));
    if (_s.InterfaceScaleButton)
        Subscriptions().Add(_s.InterfaceScaleButton->OnClick().Subscribe([variable](const Engine::Rx::Unit&) {
            // Clamping before the step makes it start from the percentage on show. A saved 20
            // shows as 80 and moves to 90; unclamped, Next would return 80 and the label would not
            // change.
            variable->SetCurrentValue(InterfaceScaleSystem::Next(InterfaceScaleSystem::Clamped(variable->CurrentValue())));
        }));
}

void SettingsWindow::Toast(const std::string& text) {
    if (WindowManager* manager = WindowManager::Instance(GetRuntime()))
        if (auto* toast = manager->OpenWindow<ToastMessage>()) toast->Init(text, ToastSeconds);
}

void SettingsWindow::FollowSaveButtons() {
    if (_s.StatisticsButton)
        Subscriptions().Add(_s.StatisticsButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            if (WindowManager* manager = WindowManager::Instance(GetRuntime()))
                if (auto* window = manager->OpenWindow<StatisticsWindow>()) window->Init();
        }));
    if (_s.ExportSaveButton)
        Subscriptions().Add(_s.ExportSaveButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            // Export's message is shown whatever the outcome, so success and failure take the same
            // path.
            if (_s.Transfer) Toast(_s.Transfer->Export().Message);
        }));
    if (_s.ImportSaveButton)
        Subscriptions().Add(_s.ImportSaveButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            if (!_s.Transfer) return;
            // Checking changes windows only on success: a failed check ends in a toast, and the
            // confirmation window is never opened for it.
            auto check = _s.Transfer->CheckImport();
            if (!check.Ok) {
                Toast(check.Message);
                return;
            }
            // The import window receives its own shared pointer to the transfer and takes over the
            // check, which is not used here afterwards.
            if (WindowManager* manager = WindowManager::Instance(GetRuntime()))
                if (auto* window = manager->OpenWindow<ImportSaveWindow>()) window->Init(_s.Transfer, std::move(check));
        }));
}

}  // namespace UI::Windows::Settings
