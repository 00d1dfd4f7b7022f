#include "game/ui/settings/SettingsWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/settings/CreditsWindow.h"
#include "game/ui/styles/ColoredButton.h"
#include "game/ui/windows/WindowManager.h"
#include "game/services/PriceFormatter.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"

namespace UI::Windows::Settings {

void SettingsWindow::Init() {
    Subscriptions().Clear();
    if (_s.VersionText) _s.VersionText->Value = "Version " + Engine::Application::Version();
    FollowSwitch(_s.MusicBool, _s.MusicButton, _s.MusicButtonColor, _s.MusicButtonText);
    FollowSwitch(_s.SfxBool, _s.SfxButton, _s.SfxButtonColor, _s.SfxButtonText);
    FollowSwitch(_s.ContinueByItselfBool, _s.ContinueByItselfButton, _s.ContinueByItselfButtonColor,
                 _s.ContinueByItselfButtonText);
    FollowNotation();
    if (_s.ReviewButton)
        Subscriptions().Add(_s.ReviewButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            if (_s.ReviewHelper) _s.ReviewHelper->Rate();
        }));
    if (_s.CreditsButton)
        Subscriptions().Add(_s.CreditsButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            if (WindowManager* manager = WindowManager::Instance(GetRuntime())) manager->OpenWindow<CreditsWindow>();
        }));
}

void SettingsWindow::FollowSwitch(Korvel::Variables::BoolVariable* variable, Engine::UI::Button* button,
                                  Styles::ColoredButton* color, Engine::UI::Text* text) {
    if (!variable) return;
    Subscriptions().Add(variable->Subscribe([this, color, text](const bool& on) {
        if (color) color->ApplyStyle(on ? _s.GreenStyle : _s.RedStyle);
        if (text) text->Value = on ? "On" : "Off";
    }));
    if (button)
        Subscriptions().Add(
            button->OnClick().Subscribe([variable](const Engine::Rx::Unit&) { variable->SetCurrentValue(!variable->CurrentValue()); }));
}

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
            const int next = (int(PriceFormatter::NotationFromInt(variable->CurrentValue())) + 1) % PriceFormatter::NotationCount;
            variable->SetCurrentValue(next);
        }));
}

}  // namespace UI::Windows::Settings
