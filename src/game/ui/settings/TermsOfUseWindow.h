#pragma once
#include "game/ui/windows/Window.h"

namespace Engine::UI {
class Button;
}
namespace Korvel::Variables {
class BoolVariable;
}

namespace UI::Windows::Settings {

// Holds the game clock at 0 until the player accepts the terms of use and the privacy policy.
class TermsOfUseWindow : public Window {
public:
    TermsOfUseWindow(Parts parts, Engine::UI::Button* acceptButton, Korvel::Variables::BoolVariable* termsAndPrivacyAccepted)
        : Window(std::move(parts)), _acceptButton(acceptButton), _termsAndPrivacyAccepted(termsAndPrivacyAccepted) {}

protected:
    void Start() override;

private:
    Engine::UI::Button* _acceptButton;
    Korvel::Variables::BoolVariable* _termsAndPrivacyAccepted;
};

}  // namespace UI::Windows::Settings
