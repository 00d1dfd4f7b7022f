/*
 * Joins file, path and message into the what() text before the two strings are moved into the
 * members.
 */
#include "engine/fsm/GraphError.h"

#include <fmt/format.h>

namespace Engine::Fsm {

GraphError::GraphError(std::string file, std::string path, const std::string& message)
    : std::runtime_error(fmt::format("{}: {}: {}", file, path, message)), _file(std::move(file)), _path(std::move(path)) {}

}  // namespace Engine::Fsm
