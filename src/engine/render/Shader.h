#pragma once
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Values every shader can read, by name (e.g. "_WorldBounds"). One store per render system;
// updating a vector that exists already allocates nothing.
class Shader {
public:
    void SetGlobalVector(std::string_view name, const Vector4& value);
    // Zero for a name never set.
    Vector4 GetGlobalVector(std::string_view name) const;
    bool HasGlobalVector(std::string_view name) const;
    // For the backend, to upload them.
    const std::vector<std::pair<std::string, Vector4>>& GlobalVectors() const { return _globals; }

private:
    const std::pair<std::string, Vector4>* Find(std::string_view name) const;

    std::vector<std::pair<std::string, Vector4>> _globals;
};

}  // namespace Engine
