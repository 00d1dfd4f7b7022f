/*
 * Carries a running game out to a file and the clipboard, and takes another one in. Export first
 * has the game saved and then packs what is on disk. Import takes two calls: CheckImport finds a
 * candidate and validates it without changing anything, and Confirm stores its text and asks for a
 * restart. The running game's own files are not replaced here.
 */
#include "game/services/saveexport/SaveTransfer.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/UserFolders.h"
#include "engine/storage/FileStore.h"

#include <fmt/format.h>

namespace Services::SaveExport {

std::filesystem::path SaveTransfer::ExportFolder(const std::optional<std::filesystem::path>& documents,
                                                 const std::filesystem::path& dataFolder) {
    return documents ? *documents : dataFolder;
}

SaveTransfer::Result SaveTransfer::Export() {
    // The files on disk become what the game holds now.
    if (std::string error = _rt.App().RequestSave(); !error.empty())
        return {false, "The save could not be written: " + error};
    const SaveArchive archive = SaveArchive::Collect(_rt.Files(), _layout, _rt.Clock().Now());
    // Collect leaves out missing files, so an empty archive means there was nothing on disk.
    if (archive.Files.empty()) return {false, "There is no save to export yet"};
    const std::filesystem::path folder = ExportFolder(Engine::UserDocumentsFolder(), _rt.Files().Folder());
    const std::string base = SaveArchive::FileNameFor(_rt.Clock().Now());
    std::string name = base;
    try {
        // Opened inside the try, so a folder that cannot be used ends in a message for the player.
        Engine::FileStore out(folder);
        const std::string stem = base.substr(0, base.size() - std::char_traits<char>::length(SaveArchive::Extension));
        // A second export on one day turns "timbercrew-2027-01-04.tcsave" into
        // "timbercrew-2027-01-04-2.tcsave"; the numbers end at 999.
        for (int n = 2; out.Exists(name) && n < 1000; ++n) name = fmt::format("{}-{}{}", stem, n, SaveArchive::Extension);
        std::string error;
        if (!out.WriteTextAtomic(name, archive.ToDocument(), 0, &error)) return {false, "The save could not be exported: " + error};
    } catch (const std::exception& e) {
        return {false, std::string("The save could not be exported: ") + e.what()};
    }
    // Set only after the file is written, so a failed export leaves the player's clipboard as it
    // was.
    _rt.App().SetClipboardText(archive.ToClipboardText());
    const std::string path = (folder / name).string();
    Engine::Log::Info("Save exported to \"{}\"", path);
    return {true, fmt::format("Saved as {} and copied to the clipboard", path)};
}

SaveTransfer::ImportCheck SaveTransfer::CheckImport() const {
    ImportCheck check;
    std::string text = _rt.App().ClipboardText();
    check.Source = "the clipboard";
    // Looks for either form anywhere in the text. A clipboard that holds a broken save is then
    // refused with its reason, instead of a file being imported in its place.
    if (text.find(SaveArchive::ClipboardPrefix) == std::string::npos && text.find(SaveArchive::FormatName) == std::string::npos) {
        text.clear();
        // The newest export by name: the names carry the date.
        for (const auto& folder : {ExportFolder(Engine::UserDocumentsFolder(), _rt.Files().Folder()), _rt.Files().Folder()}) {
            // A folder that cannot be opened is passed over, and the next one is tried.
            try {
                Engine::FileStore store(folder);
                std::string newest;
                // Backups are left out because "b" sorts after the digits of a date, so a backup
                // would win over every export.
                for (const std::string& name : store.List())
                    if (name.rfind("timbercrew-", 0) == 0 && name.rfind("timbercrew-backup-", 0) != 0 &&
                        name.ends_with(SaveArchive::Extension) && name > newest)
                        newest = name;
                if (newest.empty()) continue;
                std::string error;
                auto read = store.ReadText(newest, &error, SaveArchive::MaxBytes);
                // An unreadable pick ends the search, so the player hears of it and does not get
                // another save unawares.
                if (!read) {
                    check.Message = fmt::format("{} cannot be read: {}", (folder / newest).string(), error);
                    return check;
                }
                text = std::move(*read);
                check.Source = (folder / newest).string();
                break;
            } catch (const std::exception&) {
            }
        }
        if (text.empty()) {
            check.Message = "No save to import: copy one to the clipboard or put a .tcsave file in your documents";
            return check;
        }
    }
    std::string error;
    // Read loads content of its own from the folder, so the running game's values are not touched.
    // The parsed archive is dropped, and the text itself is what goes on to Confirm.
    if (!SaveArchive::Read(text, _contentDir, error)) {
        check.Message = fmt::format("The save from {} was not imported: {}", check.Source, error);
        return check;
    }
    check.Ok = true;
    check.Message = fmt::format("Import the save from {}? The game restarts; this game is kept as a backup.", check.Source);
    check.Text = std::move(text);
    return check;
}

// The text is not checked again here, so `check` must be the result of CheckImport, unaltered.
SaveTransfer::Result SaveTransfer::Confirm(const ImportCheck& check) {
    if (!check.Ok) return {false, check.Message};
    std::string error;
    // The text has to be on disk before the restart is requested; if writing fails, the game
    // simply runs on.
    if (!_rt.Files().WriteTextAtomic(SaveArchive::PendingImportName, check.Text, 0, &error))
        return {false, "The save could not be imported: " + error};
    _rt.App().RequestRestart();
    return {true, "Restarting with the imported save"};
}

}  // namespace Services::SaveExport
