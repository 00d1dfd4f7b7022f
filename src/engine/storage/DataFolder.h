#pragma once
#include <filesystem>
#include <optional>

namespace Engine {

// Where the game keeps its saves and preferences.
class DataFolder {
public:
    // The explicit folder (--data-dir) if given, else $XDG_DATA_HOME/timbercrew, else
    // $HOME/.local/share/timbercrew. Creates it with its parents; throws std::runtime_error
    // naming the folder when it cannot be created or is not a writable folder.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> explicitDir);
};

}  // namespace Engine
