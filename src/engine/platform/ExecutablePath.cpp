/*
 * Reads Linux's /proc/self/exe link; the error-code overload turns a failed read into an empty
 * path.
 */
#include "engine/platform/ExecutablePath.h"

#include <system_error>

namespace Engine {

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace Engine
