/*
 * Chooses the data folder, creates it and checks that it can be used before handing back its path.
 * The first source that applies wins, and a later failure throws instead of trying the next
 * source.
 */
#include "engine/storage/DataFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {
constexpr const char* FolderName = "timbercrew";

// Unset, empty and relative values are ignored, as the XDG base directory rules ask.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path p(value);
    // A relative value would make the folder depend on the directory the program was started from.
    if (!p.is_absolute()) return std::nullopt;
    return p;
}
}  // namespace

std::filesystem::path DataFolder::Resolve(std::optional<std::filesystem::path> explicitDir) {
    std::filesystem::path folder;
    if (explicitDir) {
        // An explicit empty path is an error rather than a fall through to the environment.
        if (explicitDir->empty()) throw std::runtime_error("the data folder given is an empty path");
        folder = *explicitDir;
    } else if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) {
        folder = *xdg / FolderName;
    } else if (auto home = AbsoluteFromEnv("HOME")) {
        folder = *home / ".local" / "share" / FolderName;
    } else {
        throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    }

    // If the path cannot be made absolute it is used as given. Normalizing works on the text
    // alone: "/a/b/../c" becomes "/a/c".
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!ec) folder = absolute.lexically_normal();

    // A folder that exists already is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error(fmt::format("cannot create the data folder \"{}\": {}", folder.string(), ec.message()));
    if (!std::filesystem::is_directory(folder, ec))
        throw std::runtime_error(fmt::format("the data folder \"{}\" is not a folder", folder.string()));
    // Creating files in a folder needs search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error(fmt::format("the data folder \"{}\" is not writable", folder.string()));
    return folder;
}

}  // namespace Engine
