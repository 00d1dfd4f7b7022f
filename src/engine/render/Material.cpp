/*
 * Keeps named properties in a plain list searched from the front, so a get or set costs time in
 * proportion to their number.
 */
#include "engine/render/Material.h"

namespace Engine {

const std::pair<std::string, Vector4>* Material::Find(std::string_view name) const {
    for (auto& p : _properties)
        if (p.first == name) return &p;
    return nullptr;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    if (auto* p = const_cast<std::pair<std::string, Vector4>*>(Find(name)))
        p->second = value;
    else
        _properties.emplace_back(std::string(name), value);
}

Vector4 Material::GetVector(std::string_view name) const {
    auto* p = Find(name);
    // A stored zero looks the same as a missing property here; HasProperty tells them apart.
    return p ? p->second : Vector4(0);
}

Engine::Color Material::GetColor(std::string_view name) const {
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

}  // namespace Engine
