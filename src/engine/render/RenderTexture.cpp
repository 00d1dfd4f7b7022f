/*
 * Takes an id from the render system on creation and hands it back to the current backend on
 * destruction, for its resources to be freed.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderSystem.h"

namespace Engine {
RenderTexture::RenderTexture(RenderSystem& system, int width, int height, int depthBits)
    : _system(&system),
      _width(width > 0 ? width : 1),
      _height(height > 0 ? height : 1),
      _depthBits(depthBits > 0 ? depthBits : 0),
      _id(system.NextTextureId()) {}

RenderTexture::~RenderTexture() { _system->Backend().ReleaseRenderTexture(_id); }

}  // namespace Engine
