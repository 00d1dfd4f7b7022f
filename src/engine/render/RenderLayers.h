#pragma once
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"

#include <string>
#include <string_view>

namespace Engine {

// Render layers are the object layers (one table, Engine::Layers): a renderer draws on its
// object's layer and a camera shows the layers of its culling mask (e.g. "PreviewRender"
// for a portrait camera).
class RenderLayers {
public:
    static bool Define(int layer, std::string_view name) { return Layers::Define(layer, name); }
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
    static const std::string& LayerToName(int layer) { return Layers::LayerToName(layer); }
    // Only the named layer; nothing (with a warning) for an unknown name.
    static LayerMask MaskOf(std::string_view name) { return LayerMask::GetMask(name); }
};

}  // namespace Engine
