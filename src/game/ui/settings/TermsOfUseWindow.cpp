/*
 * Stops game time by setting TimeScale to 0 at start; a click on the accept button records the
 * acceptance, sets the scale to 1 and closes the window.
 */
#include "game/ui/settings/TermsOfUseWindow.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "game/variables/BoolVariable.h"

namespace UI::Windows::Settings {

void TermsOfUseWindow::Start() {
    Window::Start();
    GetRuntime().GetTime().TimeScale = 0;
    if (!_acceptButton) return;
    Disposables().Add(_acceptButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
        if (_termsAndPrivacyAccepted) _termsAndPrivacyAccepted->SetCurrentValue(true);
        GetRuntime().GetTime().TimeScale = 1;
        Close();
    }));
}

}  // namespace UI::Windows::Settings
