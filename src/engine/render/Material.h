#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// How a mesh is drawn: a main colour, a shader by name and named properties. Setting a
// property that exists already allocates nothing.
class Material : public DataAsset {
public:
    Engine::Color Color{};
    std::string ShaderName = "Standard";

    // Floats, colours and vectors share one table; a float is a vector's x.
    void SetFloat(std::string_view name, float value) { SetVector(name, Vector4(value, 0, 0, 0)); }
    void SetColor(std::string_view name, const Engine::Color& c) { SetVector(name, Vector4(c.R, c.G, c.B, c.A)); }
    void SetVector(std::string_view name, const Vector4& value);
    // Zero (or a zero colour) for a property never set.
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Engine::Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;

private:
    const std::pair<std::string, Vector4>* Find(std::string_view name) const;

    std::vector<std::pair<std::string, Vector4>> _properties;
};

}  // namespace Engine
