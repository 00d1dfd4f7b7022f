#pragma once
#include "game/services/saveexport/SaveTransfer.h"
#include "game/ui/windows/Window.h"

#include <memory>

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace UI::Windows::Settings {

// Asks before an import replaces the game: what was found and that the game restarts.
class ImportSaveWindow : public Window {
public:
    struct Setup {
        Engine::UI::Text* MessageText = nullptr;
        Engine::UI::Button* ImportButton = nullptr;
    };
    ImportSaveWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    // `check` passed SaveTransfer::CheckImport; Import confirms it through `transfer`.
    void Init(std::shared_ptr<Services::SaveExport::SaveTransfer> transfer, Services::SaveExport::SaveTransfer::ImportCheck check);

protected:
    void Start() override;

private:
    Setup _s;
    std::shared_ptr<Services::SaveExport::SaveTransfer> _transfer;
    Services::SaveExport::SaveTransfer::ImportCheck _check;
};

}  // namespace UI::Windows::Settings
