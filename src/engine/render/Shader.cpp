/*
 * Searches its globals linearly by name and appends a new entry only when none matched, so each
 * name occurs once.
 */
#include "engine/render/Shader.h"

namespace Engine {

const std::pair<std::string, Vector4>* Shader::Find(std::string_view name) const {
    for (auto& g : _globals)
        if (g.first == name) return &g;
    return nullptr;
}

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    for (auto& g : _globals)
        if (g.first == name) {
            g.second = value;
            return;
        }
    // Growing the table can move its entries, so a pointer from Find must not be kept across this.
    _globals.emplace_back(std::string(name), value);
}

Vector4 Shader::GetGlobalVector(std::string_view name) const {
    auto* g = Find(name);
    return g ? g->second : Vector4(0);
}

bool Shader::HasGlobalVector(std::string_view name) const { return Find(name) != nullptr; }

}  // namespace Engine
