#include "game/gameplay/ui/Billboard.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Gameplay::UI {

void Billboard::Start() { _camera = Engine::Camera::Main(GetRuntime()); }

void Billboard::Update() {
    Engine::Camera* camera = _camera.Get();
    if (!camera) {
        // Picked up again next frame; this frame keeps the old rotation.
        _camera = Engine::Camera::Main(GetRuntime());
        return;
    }
    GetTransform().SetRotation(camera->GetTransform().Rotation());
}

}  // namespace Gameplay::UI
