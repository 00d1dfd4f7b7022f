/*
 * Turns a layer name into its mask bit: layer 3 gives 8, an unknown name 0.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace Engine {

uint32_t LayerMask::Bit(std::string_view name) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
        Log::Warning("LayerMask: no layer named '{}'", name);
        return 0;
    }
    return 1u << layer;
}

}  // namespace Engine
