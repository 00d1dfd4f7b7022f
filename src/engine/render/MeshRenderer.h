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
    // Enabled renderers in the order they were enabled.
    static const std::vector<MeshRenderer*>& AllRenderers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<MeshRenderer*>& EnabledRenderers();
};

}  // namespace Engine
