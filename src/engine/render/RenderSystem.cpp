/*
 * Turns the enabled cameras and renderers into one frame of backend calls. Render sorts the
 * cameras, then opens a pass for each and submits the renderers that pass its tests, always in the
 * order BeginFrame, BeginCamera, Draw, EndCamera, EndFrame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {
// Not owned; the destructor clears it.
RenderSystem* g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }
void RenderSystem::SetCurrent(RenderSystem* system) { g_current = system; }

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<NullRenderBackend>();
    _order.reserve(8);
}

RenderSystem::~RenderSystem() {
    // Runs before _backend is destroyed, so a render texture that dies later finds no current
    // system to notify.
    if (g_current == this) g_current = nullptr;
}

void RenderSystem::Render() {
    // Insertion sort by depth keeps equal depths in enable order and allocates nothing.
    _order.clear();
    for (Camera* c : Camera::AllCameras()) {
        // Depths enabled as 5, 0, 5 come out as 0, 5, 5; the strict comparison leaves the first 5
        // ahead of the second.
        auto at = _order.end();
        while (at != _order.begin() && (*(at - 1))->Depth > c->Depth) --at;
        _order.insert(at, c);
    }

    _backend->BeginFrame(Screen::Width(), Screen::Height());
    for (Camera* camera : _order) {
        CameraPass pass;
        pass.Camera = camera;
        pass.View = camera->ViewMatrix();
        pass.Projection = camera->ProjectionMatrix();
        pass.Background = camera->BackgroundColor;
        pass.Target = camera->TargetTexture.Get();
        pass.PixelWidth = camera->PixelWidth();
        pass.PixelHeight = camera->PixelHeight();
        _backend->BeginCamera(pass);
        for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
            if (!r->Mesh || !r->Material) continue;
            int layer = r->Layer();
            if (!camera->CullingMask.Contains(layer)) continue;
            _backend->Draw({r->Mesh, r->Material, r->GetTransform().LocalToWorld(), layer});
        }
        _backend->EndCamera();
    }
    _backend->EndFrame();
}

}  // namespace Engine
