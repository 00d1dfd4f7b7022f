#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace App {

// --export-save and --import-save, and the import a player confirmed in the game, which
// waits in the data folder for the next start.
class SaveTransfer {
public:
    // Each prints one line; 0 when done, 1 on a refusal (nothing changed then).
    static int ExportToFile(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                            const std::filesystem::path& file);
    static int ImportFromFile(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                              const std::filesystem::path& file);
    // Applies a waiting import before the game loads: false with the reason when there was one
    // and it could not be applied (it is then kept aside, the current game stays).
    static bool ApplyPendingImport(const std::filesystem::path& dataFolder, const std::filesystem::path& contentDir,
                                   std::string& message);
    // Reads a file of at most the archive's size limit; nothing with the reason.
    static std::optional<std::string> ReadArchiveFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace App
