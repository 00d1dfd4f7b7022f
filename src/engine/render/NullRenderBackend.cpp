/*
 * Records each draw together with the camera whose pass it came in, and counts draws and frames
 * over the backend's whole life.
 */
#include "engine/render/NullRenderBackend.h"

namespace Engine {

void NullRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    _width = screenWidth;
    _height = screenHeight;
    // Clearing keeps the capacity, and leaves the running totals alone.
    _draws.clear();
    _cameras.clear();
}

void NullRenderBackend::BeginCamera(const CameraPass& pass) {
    _current = pass.Camera;
    _cameras.push_back(pass.Camera);
}

void NullRenderBackend::Draw(const DrawCall& draw) {
    _draws.push_back({_current, draw.Mesh, draw.Material, draw.Layer});
    ++_totalDraws;
}

size_t NullRenderBackend::DrawCount(const Engine::Camera* camera) const {
    size_t n = 0;
    for (auto& d : _draws)
        if (d.Camera == camera) ++n;
    return n;
}

}  // namespace Engine
