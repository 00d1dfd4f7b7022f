/*
 * Keeps the process-wide table of layer names, indexed by layer, with an empty string marking an
 * unnamed one. Define makes all its checks before writing, so a refused call changes nothing and a
 * name belongs to one layer at most.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace Engine {

namespace {
std::array<std::string, Layers::Count>& Table() {
    // Built on first use, so a Define run during static initialisation already finds "Default" in
    // place.
    static std::array<std::string, Layers::Count> table = [] {
        std::array<std::string, Layers::Count> t;
        t[Layers::Default] = "Default";
        return t;
    }();
    return table;
}
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}
}  // namespace

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count) {
        Log::Warning("Layers: index {} for '{}' is outside 0..{}", layer, name, Count - 1);
        return false;
    }
    if (name.empty()) {
        Log::Warning("Layers: layer {} needs a name", layer);
        return false;
    }
    auto& table = Table();
    // Has to precede the lookup below, which would find this same layer and refuse the name.
    if (table[size_t(layer)] == name) return true;
    int existing = NameToLayer(name);
    if (existing >= 0) {
        Log::Warning("Layers: '{}' is already layer {}", name, existing);
        return false;
    }
    if (!table[size_t(layer)].empty()) {
        Log::Warning("Layers: layer {} is already '{}'", layer, table[size_t(layer)]);
        return false;
    }
    table[size_t(layer)] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots are empty strings, so an empty name would match the first of them.
    if (name.empty()) return -1;
    const auto& table = Table();
    for (int i = 0; i < Count; ++i)
        if (table[size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return EmptyName();
    return Table()[size_t(layer)];
}

void Layers::Reset() {
    auto& table = Table();
    for (auto& n : table) n.clear();
    table[Default] = "Default";
}

}  // namespace Engine
