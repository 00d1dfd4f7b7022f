/*
 * Stores the global shader vectors in one list that is searched by name from the front.
 */
#include "engine/render/Shader.h"

namespace Engine {
namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::vector<std::pair<std::string, Vector4>>& Globals() {
    static std::vector<std::pair<std::string, Vector4>> globals;
    return globals;
}
std::pair<std::string, Vector4>* Find(std::string_view name) {
    for (auto& g : Globals())
        if (g.first == name) return &g;
    return nullptr;
}
}  // namespace

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    if (auto* g = Find(name))
        g->second = value;
    else
        Globals().emplace_back(std::string(name), value);
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    auto* g = Find(name);
    return g ? g->second : Vector4(0);
}

bool Shader::HasGlobalVector(std::string_view name) { return Find(name) != nullptr; }
// This is the live list: adding a new name may move its entries, so don't set globals while
// iterating over it.
const std::vector<std::pair<std::string, Vector4>>& Shader::GlobalVectors() { return Globals(); }
void Shader::ClearGlobals() { Globals().clear(); }

}  // namespace Engine
