#pragma once
#include "game/services/saveexport/SaveArchive.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
}

namespace Services::SaveExport {

// The settings' "Export save" and "Import save" for one running game.
class SaveTransfer {
public:
    struct Result {
        bool Ok = false;
        std::string Message;  // for the player, one line
    };
    struct ImportCheck {
        bool Ok = false;
        std::string Message;
        std::string Text;  // the archive that passed, for Confirm
        std::string Source;
    };

    SaveTransfer(Engine::Runtime& runtime, SaveArchive::Layout layout, std::filesystem::path contentDir)
        : _rt(runtime), _layout(std::move(layout)), _contentDir(std::move(contentDir)) {}

    // Saves now, writes timbercrew-<date>.tcsave into the documents folder (else the data
    // folder; a name in use gets -2, -3...) and puts the clipboard form on the clipboard.
    Result Export();
    // The save to import: the clipboard when it holds one, else the newest .tcsave of the
    // documents folder, then the data folder; checked in full, nothing changed.
    ImportCheck CheckImport() const;
    // Keeps a checked archive for the next start and asks for the restart, which keeps the
    // current game as a backup before it takes the new one.
    Result Confirm(const ImportCheck& check);

    // Where exports go: `documents` when given, else the data folder.
    static std::filesystem::path ExportFolder(const std::optional<std::filesystem::path>& documents,
                                              const std::filesystem::path& dataFolder);

private:
    Engine::Runtime& _rt;
    SaveArchive::Layout _layout;
    std::filesystem::path _contentDir;
};

}  // namespace Services::SaveExport
