#pragma once
#include "engine/physics/Layers.h"

#include <cstdint>
#include <string_view>

namespace Engine {

// A set of layers, one bit per layer index.
struct LayerMask {
    uint32_t Value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t value) : Value(value) {}

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask OfLayer(int layer) {
        return layer >= 0 && layer < Layers::Count ? LayerMask(1u << layer) : LayerMask();
    }
    // The mask of the named layers; an unknown name adds nothing and logs a warning.
    template <typename... Names>
    static LayerMask GetMask(const Names&... names) {
        LayerMask mask;
        ((mask.Value |= Bit(std::string_view(names))), ...);
        return mask;
    }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::Count && ((Value >> layer) & 1u) != 0;
    }

    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(Value | o.Value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(Value & o.Value); }
    constexpr LayerMask operator~() const { return LayerMask(~Value); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static uint32_t Bit(std::string_view name);
};

}  // namespace Engine
