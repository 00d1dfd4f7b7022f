#include "engine/render/MeshRenderer.h"

#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

int MeshRenderer::Layer() const { return GetGameObject().Layer(); }

void MeshRenderer::OnEnable() { GetRuntime().Render()._renderers.push_back(this); }

// A destroyed renderer is disabled first, so the list never holds a dead one.
void MeshRenderer::OnDisable() {
    auto& all = GetRuntime().Render()._renderers;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace Engine
