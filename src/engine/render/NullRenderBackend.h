#pragma once
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Draws nothing; remembers what the last frame would have drawn, for tests and the console.
// Allocates nothing once its lists have grown to a frame's size.
class NullRenderBackend final : public RenderBackend {
public:
    struct Submission {
        const Engine::Camera* Camera;
        const Engine::Mesh* Mesh;
        const Engine::Material* Material;
        int Layer;
    };

    NullRenderBackend() {
        _draws.reserve(256);
        _cameras.reserve(8);
    }

    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginCamera(const CameraPass& pass) override;
    void Draw(const DrawCall& draw) override;
    void EndCamera() override { _current = nullptr; }
    void EndFrame() override { ++_frames; }
    bool DrawsPictures() const override { return false; }

    uint64_t FramesDrawn() const { return _frames; }
    uint64_t TotalDrawCalls() const { return _totalDraws; }
    // Of the last frame.
    const std::vector<Submission>& Draws() const { return _draws; }
    const std::vector<const Engine::Camera*>& Cameras() const { return _cameras; }
    size_t DrawCount() const { return _draws.size(); }
    size_t DrawCount(const Engine::Camera* camera) const;
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }

private:
    std::vector<Submission> _draws;
    std::vector<const Engine::Camera*> _cameras;
    const Engine::Camera* _current = nullptr;
    uint64_t _frames = 0;
    uint64_t _totalDraws = 0;
    int _width = 0, _height = 0;
};

}  // namespace Engine
