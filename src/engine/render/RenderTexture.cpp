/*
 * Clamps a texture's sizes, numbers it, and on destruction tells the backend of whichever system
 * is current then.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderSystem.h"

namespace Engine {
namespace {
// Counts up and doesn't take back the ids of destroyed textures.
uint32_t g_nextId = 1;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(width > 0 ? width : 1),
      _height(height > 0 ? height : 1),
      _depthBits(depthBits > 0 ? depthBits : 0),
      _id(g_nextId++) {}

RenderTexture::~RenderTexture() {
    if (RenderSystem* system = RenderSystem::Current()) system->Backend().ReleaseRenderTexture(_id);
}

}  // namespace Engine
