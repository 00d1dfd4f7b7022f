#pragma once
#include "engine/scene/Object.h"

#include <cstdint>

namespace Engine {

class RenderSystem;

// An off-screen picture a camera can draw into (a worker's portrait). Cameras hold it by
// Ref, so a destroyed texture reads as gone; the system's backend of the moment is told
// to free it. The system must outlive it (the runtime's does: scenes go first).
class RenderTexture : public Object {
public:
    // Sizes below 1 read as 1.
    RenderTexture(RenderSystem& system, int width, int height, int depthBits = 16);
    ~RenderTexture() override;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int DepthBits() const { return _depthBits; }
    // Unique within its render system; backends key their textures by it.
    uint32_t Id() const { return _id; }

private:
    RenderSystem* _system;
    int _width, _height, _depthBits;
    uint32_t _id;
};

}  // namespace Engine
