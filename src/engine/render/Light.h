#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

// A light in a scene: its colour and intensity.
class Light : public Component {
public:
    Engine::Color Color{};
    float Intensity = 1.0f;
};

}  // namespace Engine
