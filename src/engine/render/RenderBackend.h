#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;

// One camera's pass.
struct CameraPass {
    const Engine::Camera* Camera = nullptr;
    glm::mat4 View{1};
    glm::mat4 Projection{1};
    Color Background{};
    const RenderTexture* Target = nullptr;  // null: the screen
    int PixelWidth = 0;
    int PixelHeight = 0;
};

struct DrawCall {
    const Engine::Mesh* Mesh = nullptr;
    const Engine::Material* Material = nullptr;
    glm::mat4 LocalToWorld{1};
    int Layer = 0;
};

// Draws what the render system hands it: per frame, per camera pass, the draw calls.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void BeginCamera(const CameraPass& pass) = 0;
    virtual void Draw(const DrawCall& draw) = 0;
    virtual void EndCamera() = 0;
    virtual void EndFrame() = 0;
    // A render texture is gone; free what the backend holds for it.
    virtual void ReleaseRenderTexture(uint32_t /*id*/) {}
    // False for a backend that draws nothing: render textures then never get a picture.
    virtual bool DrawsPictures() const { return true; }
};

}  // namespace Engine
