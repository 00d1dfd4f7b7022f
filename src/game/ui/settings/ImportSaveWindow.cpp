/*
 * Shows what a checked import found and carries it out when the player presses Import. Init keeps
 * the transfer and the check for the click handler that Start attaches, so a click without a
 * transfer does nothing.
 */
#include "game/ui/settings/ImportSaveWindow.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowManager.h"

namespace UI::Windows::Settings {

void ImportSaveWindow::Init(std::shared_ptr<Services::SaveExport::SaveTransfer> transfer,
                            Services::SaveExport::SaveTransfer::ImportCheck check) {
    _transfer = std::move(transfer);
    _check = std::move(check);
    if (_s.MessageText) _s.MessageText->Value = _check.Message;
}

void ImportSaveWindow::Start() {
    Window::Start();
    if (!_s.ImportButton) return;
    Disposables().Add(_s.ImportButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
        if (!_transfer) return;
        const auto result = _transfer->Confirm(_check);
        // The window closes whatever Confirm returned; only a failure adds a toast, which takes
        // its text from the local result.
        Close();
        if (!result.Ok)
            if (auto* manager = WindowManager::Instance(GetRuntime()))
                if (auto* toast = manager->OpenWindow<ToastMessage>()) toast->Init(result.Message, 5);
    }));
}

}  // namespace UI::Windows::Settings
