#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The names of the object layers (GameObject::Layer() is the index). One table for the
// process: layer names are fixed by the game's code, not by a world. Layer 0 is "Default".
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    // Names `layer`. Refuses (with a warning) an index outside 0..31, an empty name, a name
    // already given to another layer, or a layer already named otherwise. Naming a layer
    // again with its own name is fine.
    static bool Define(int layer, std::string_view name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static const std::string& LayerToName(int layer);
    // Back to only "Default" (tests).
    static void Reset();
};

}  // namespace Engine
