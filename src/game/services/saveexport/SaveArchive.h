#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class FileStore;
}
namespace Content {
struct GameContent;
}

namespace Services::SaveExport {

// One game in one document: the save, the level files and the preferences, to carry a game
// to another machine or keep it aside. A digest over the files tells a changed one.
class SaveArchive {
public:
    static constexpr const char* FormatName = "timbercrew-save";
    static constexpr int FormatVersion = 1;
    static constexpr const char* Extension = ".tcsave";
    // The one-line form for the clipboard: this prefix and the document in base64, which
    // survives mail and chat programs that reflow or quote text.
    static constexpr const char* ClipboardPrefix = "TCSAVE1:";
    // Room for a largest save, every level file and the preferences, in base64 too.
    static constexpr size_t MaxBytes = size_t(64) << 20;
    // A confirmed import waits here for the next start, which keeps the current game first.
    static constexpr const char* PendingImportName = "import.pending";

    // The files of a game in the data folder.
    struct Layout {
        std::vector<std::string> SaveFiles;
        std::string PreferencesFile;
        std::vector<std::string> LevelFiles;
        static Layout Of(const Content::GameContent& content);
        bool Knows(const std::string& name) const;
        std::vector<std::string> All() const;
    };
    struct File {
        std::string Name;
        std::string Text;
    };

    std::vector<File> Files;
    double Created = 0;  // utc seconds
    std::string GameVersion;

    // What of the layout the data folder holds now.
    static SaveArchive Collect(const Engine::FileStore& files, const Layout& layout, double nowUtc);
    std::string ToDocument() const;
    std::string ToClipboardText() const;
    const File* Find(const std::string& name) const;

    // Reads a document or its clipboard form and checks every file as the game's loaders do,
    // with the content in `contentDir` (its save entries, level records, size and depth
    // limits). Nothing, with a one-line reason, for anything damaged, cut, changed or foreign.
    static std::optional<SaveArchive> Read(std::string_view text, const std::filesystem::path& contentDir,
                                           std::string& error);
    // The same with content loaded for checking alone: its persistors' assets take the save's
    // values, so it must not be a running game's.
    static std::optional<SaveArchive> Read(std::string_view text, const Content::GameContent& checkContent,
                                           std::string& error);

    // Keeps the current game as a backup archive in the folder (its name in `backupName`),
    // then replaces the game's files with these. On failure the previous files are put back
    // and the reason is given.
    bool Install(const Engine::FileStore& files, const Layout& layout, double nowUtc, std::string& backupName,
                 std::string& error) const;

    // "timbercrew-2027-01-04.tcsave" for that utc day.
    static std::string FileNameFor(double utcSeconds);
};

}  // namespace Services::SaveExport
