#pragma once
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;
class Screen;

// Once a frame, hands the backend every enabled camera in rising depth and, for each, the
// enabled renderers with a mesh and a material on a layer the camera shows. Cameras and
// renderers of a runtime enlist with its system while enabled.
class RenderSystem {
public:
    // Without a backend, a null one records the draws.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    RenderBackend& Backend() { return *_backend; }
    bool DrawsPictures() const { return _backend->DrawsPictures(); }
    // Swaps the backend (the desktop's GL one for the null one); null restores the null one.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // Ids for the render textures drawn by this system's backend.
    uint32_t NextTextureId() { return _nextTextureId++; }

    // Values every shader of this system reads.
    Shader& Shaders() { return _shaders; }
    const Shader& Shaders() const { return _shaders; }

    void Render(const Screen& screen);

private:
    friend class Camera;
    friend class MeshRenderer;

    std::unique_ptr<RenderBackend> _backend;
    Shader _shaders;
    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _renderers;
    std::vector<Camera*> _order;
    uint32_t _nextTextureId = 1;
};

}  // namespace Engine
