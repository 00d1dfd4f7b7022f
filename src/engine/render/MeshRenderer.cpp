#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

std::vector<MeshRenderer*>& MeshRenderer::EnabledRenderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

const std::vector<MeshRenderer*>& MeshRenderer::AllRenderers() { return EnabledRenderers(); }

int MeshRenderer::Layer() const { return GetGameObject().Layer(); }

void MeshRenderer::OnEnable() { EnabledRenderers().push_back(this); }

// A destroyed renderer is disabled first, so the list never holds a dead one.
void MeshRenderer::OnDisable() {
    auto& all = EnabledRenderers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace Engine
