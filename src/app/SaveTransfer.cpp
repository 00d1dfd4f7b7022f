/*
 * Moves a whole game between a data folder and a single archive file. Export collects the files
 * named by the content's layout and writes them as one document. Both imports, from a file the
 * user names or from one left waiting in the data folder, read the text under a size limit and
 * pass it to the same Install helper. The content folder is needed in each direction, since the
 * layout comes from loading it.
 */
#include "app/SaveTransfer.h"

#include "engine/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/FileStore.h"
#include "game/content/GameContent.h"
#include "game/services/saveexport/SaveArchive.h"

#include <cstdio>

namespace App {
namespace {
using Services::SaveExport::SaveArchive;

// The layout of the game's files, from a throwaway load of the content.
std::optional<SaveArchive::Layout> LayoutOf(const std::filesystem::path& contentDir, std::string& error) {
    // The content loads into this runtime's assets, so the runtime must live until Layout::Of has
    // finished. Only the layout leaves the function.
    Engine::Runtime world;
    try {
        return SaveArchive::Layout::Of(Content::GameContent::Load(contentDir, world.Assets()));
    } catch (const std::exception& e) {
        error = std::string("broken content: ") + e.what();
        return std::nullopt;
    }
}

// An empty result means success and a string is the reason for refusal. The archive is read and
// the layout loaded before the data folder is opened, so a failure in either leaves the player's
// files untouched.
std::optional<std::string> Install(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                                   const std::string& text, std::string& backup) {
    std::string error;
    auto archive = SaveArchive::Read(text, contentDir, error);
    if (!archive) return error;
    auto layout = LayoutOf(contentDir, error);
    if (!layout) return error;
    Engine::FileStore files(dataFolder);
    if (!archive->Install(files, *layout, Engine::WallClock::SystemNow(), backup, error)) return error;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> SaveTransfer::ReadArchiveFile(const std::filesystem::path& file, std::string& error) {
    // With the error code, a path that can't be examined gives false instead of throwing, so it is
    // answered like a missing file or a folder.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    // A bare name such as game.tcsave has an empty parent path, so the current folder stands in
    // for it.
    Engine::FileStore folder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    bool tooLarge = false;
    auto text = folder.ReadText(file.filename().string(), &error, SaveArchive::MaxBytes, &tooLarge);
    if (tooLarge) error = "the file is larger than a save can be";
    return text;
}

int SaveTransfer::ExportToFile(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                               const std::filesystem::path& file) {
    std::string error;
    auto layout = LayoutOf(contentDir, error);
    if (!layout) {
        std::fprintf(stderr, "timbercrew: cannot export the save: %s\n", error.c_str());
        return 1;
    }
    Engine::FileStore files(dataFolder);
    const SaveArchive archive = SaveArchive::Collect(files, *layout, Engine::WallClock::SystemNow());
    bool hasSave = false;
    // One of the layout's save files is enough. An archive that holds none of them is refused,
    // even if it collected other files.
    for (const auto& name : layout->SaveFiles) hasSave = hasSave || archive.Find(name);
    if (!hasSave) {
        std::fprintf(stderr, "timbercrew: cannot export the save: there is no save in %s\n", dataFolder.c_str());
        return 1;
    }
    // Made absolute so that a bare file name also has a parent folder to open.
    const std::filesystem::path target = std::filesystem::absolute(file);
    try {
        Engine::FileStore out(target.parent_path());
        // A failed write is turned into an exception so that it shares the handler below with
        // whatever opening the folder throws.
        if (!out.WriteTextAtomic(target.filename().string(), archive.ToDocument(), 0, &error)) throw std::runtime_error(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "timbercrew: cannot export the save: %s\n", e.what());
        return 1;
    }
    std::printf("timbercrew: exported the save to %s\n", target.c_str());
    return 0;
}

int SaveTransfer::ImportFromFile(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                                 const std::filesystem::path& file) {
    std::string error, backup;
    auto text = ReadArchiveFile(file, error);
    // When the file can't be read, error becomes the refusal. The optional then holds a value even
    // if that text is empty, so a failed read is never taken for success.
    std::optional<std::string> refused = text ? Install(dataFolder, contentDir, *text, backup) : error;
    if (refused) {
        std::fprintf(stderr, "timbercrew: cannot import %s: %s\n", file.c_str(), refused->c_str());
        return 1;
    }
    if (backup.empty())
        std::printf("timbercrew: imported %s\n", file.c_str());
    else
        std::printf("timbercrew: imported %s; the game before it is kept as %s\n", file.c_str(),
                    (dataFolder / backup).c_str());
    return 0;
}

bool SaveTransfer::ApplyPendingImport(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                                      std::string& message) {
    Engine::FileStore files(dataFolder);
    // Nothing waiting counts as success and leaves message as it was; false is returned only for
    // an import that was refused.
    if (!files.Exists(SaveArchive::PendingImportName)) return true;
    std::string error, backup;
    auto text = files.ReadText(SaveArchive::PendingImportName, &error, SaveArchive::MaxBytes);
    std::optional<std::string> refused = text ? Install(dataFolder, contentDir, *text, backup) : error;
    if (refused) {
        message = "the imported save was not applied: " + *refused;
        std::string ignored;
        // A refused file left under the pending name would be tried again on the next call. A
        // failure to move it is ignored, so message keeps the reason for the refusal.
        files.MoveDamagedAside(SaveArchive::PendingImportName, static_cast<long long>(Engine::WallClock::SystemNow()), &ignored);
        return false;
    }
    // Deleted only after the install succeeded: if the program stops between the two, the import
    // is repeated on the next call rather than lost.
    files.Delete(SaveArchive::PendingImportName, &error);
    message = backup.empty() ? "imported a save" : "imported a save; the game before it is kept as " + (dataFolder / backup).string();
    return true;
}

}  // namespace App
