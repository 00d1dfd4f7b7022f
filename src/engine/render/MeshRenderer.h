#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class Material;
class Mesh;

// Draws a mesh with a material on its object's layer while enabled.
class MeshRenderer : public Component {
public:
    Engine::Mesh* Mesh = nullptr;
    Engine::Material* Material = nullptr;

    int Layer() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
