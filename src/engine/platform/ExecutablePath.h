#pragma once
#include <filesystem>

namespace Engine {

// The running program's file, with symbolic links resolved; empty when the system does not say.
std::filesystem::path ExecutablePath();

}  // namespace Engine
