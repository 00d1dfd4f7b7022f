#pragma once
#include "engine/core/Math.h"

namespace Gameplay::Camera {

// Asks the level camera to glide so that a world point comes to the screen centre.
struct CenterCameraEvent {
    Engine::Vector3 Position{0.0f};
    float Duration = 0;  // seconds; 0 or less jumps at once
};

}  // namespace Gameplay::Camera
