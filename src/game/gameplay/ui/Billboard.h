#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Camera;
}

namespace Gameplay::UI {

// Turns its object to face the main camera squarely, every frame.
class Billboard : public Engine::Component {
public:
    Billboard() { _usesUpdate = true; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Gameplay::UI
