#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace Engine {
class Runtime;
}

namespace App::Desktop {

// A stand-in view for scenes that bring no camera of their own: while no other camera is
// enabled it looks down at the level's bounds ("_WorldBounds") at a tilt, so the window
// always shows the world. It carries no main-camera tag, so game code never drives it.
class OverviewCamera {
public:
    static constexpr float TiltDegrees = 50;
    static constexpr float Margin = 2;

    explicit OverviewCamera(Engine::Runtime& runtime);
    // Once a frame, before drawing.
    void Update();

private:
    void Create();

    Engine::Runtime& _runtime;
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace App::Desktop
