/*
 * Turns the lists of enabled cameras and renderers into one frame of backend calls. Render sorts
 * the cameras into _order, then opens a pass for each one still due, sends the draws its culling
 * mask lets through and closes the pass. The constructor and SetBackend both replace a null
 * backend, so Render uses _backend unchecked.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace Engine {
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<NullRenderBackend>();
    _order.reserve(8);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Render(const Screen& screen) {
    // Insertion sort by depth keeps equal depths in enable order and allocates nothing.
    _order.clear();
    for (Camera* c : _cameras) {
        // With depths 0, 5, 0 the third camera moves ahead of the 5 but stops behind the first 0.
        auto at = _order.end();
        while (at != _order.begin() && (*(at - 1))->Depth > c->Depth) --at;
        _order.insert(at, c);
    }

    _backend->BeginFrame(screen.Width(), screen.Height());
    for (Camera* camera : _order) {
        // A count of 2 draws in two frames and then rests at 0; a negative count is never changed,
        // so it never runs out.
        if (camera->FramesToRender == 0) continue;
        if (camera->FramesToRender > 0) --camera->FramesToRender;
        CameraPass pass;
        pass.Camera = camera;
        pass.View = camera->ViewMatrix();
        pass.Projection = camera->ProjectionMatrix();
        pass.Background = camera->BackgroundColor;
        pass.Target = camera->TargetTexture.Get();
        pass.PixelWidth = camera->PixelWidth();
        pass.PixelHeight = camera->PixelHeight();
        _backend->BeginCamera(pass);
        for (MeshRenderer* r : _renderers) {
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
