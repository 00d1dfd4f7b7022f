#pragma once
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Values every shader can read, by name (e.g. "_WorldBounds"). One store for the process;
// updating a vector that exists already allocates nothing.
class Shader {
public:
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    // Zero for a name never set.
    static Vector4 GetGlobalVector(std::string_view name);
    static bool HasGlobalVector(std::string_view name);
    // For the backend, to upload them.
    static const std::vector<std::pair<std::string, Vector4>>& GlobalVectors();
    // Forgets every global (tests).
    static void ClearGlobals();
};

}  // namespace Engine
