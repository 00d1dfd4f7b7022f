#pragma once
#include <filesystem>
#include <optional>

namespace Engine {

// The desktop's documents folder as `xdg-user-dir DOCUMENTS` names it (the program is started
// directly, no shell); nothing when it is missing, answers nothing usable or the folder does not exist.
std::optional<std::filesystem::path> UserDocumentsFolder();

}  // namespace Engine
