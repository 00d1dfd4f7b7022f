#pragma once
#include "engine/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace Engine {

class Camera;

// Once a frame, hands the backend every enabled camera in rising depth and, for each, the
// enabled renderers with a mesh and a material on a layer the camera shows.
class RenderSystem {
public:
    // Without a backend, a null one records the draws.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();
    // A destroyed system stops being current.
    static void SetCurrent(RenderSystem* system);

    RenderBackend& Backend() { return *_backend; }

    void Render();

private:
    std::unique_ptr<RenderBackend> _backend;
    std::vector<Camera*> _order;
};

}  // namespace Engine
