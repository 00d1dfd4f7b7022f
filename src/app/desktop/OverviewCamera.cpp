/*
 * Shows the level from above for as long as the runtime has no camera but this one. Update first
 * gives way to any other camera; only without one does it switch its own on, read the world's
 * bounds and search for the closest distance at which they fit the view. The camera object belongs
 * to the runtime, so only a reference is held, and Update creates it anew when it is gone.
 */
#include "app/desktop/OverviewCamera.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace App::Desktop {

OverviewCamera::OverviewCamera(Engine::Runtime& runtime) : _runtime(runtime) { Create(); }

void OverviewCamera::Create() {
    auto& obj = _runtime.CreateObject("OverviewCamera", &_runtime.Scenes().KeepAcrossLoadsScene());
    auto& camera = obj.AddComponent<Engine::Camera>();
    camera.Depth = -100;
    camera.BackgroundColor = {0.56f, 0.69f, 0.78f, 1};
    // Starts switched off; the next Update decides whether it is needed.
    camera.SetEnabled(false);
    _camera = Engine::Ref<Engine::Camera>(camera);
}

void OverviewCamera::Update() {
    if (!_camera) Create();
    bool others = false;
    for (Engine::Camera* c : Engine::Camera::AllCameras(_runtime))
        if (c != _camera.Get()) others = true;
    if (others) {
        if (_camera->Enabled()) _camera->SetEnabled(false);
        return;
    }
    if (!_camera->Enabled()) _camera->SetEnabled(true);

    Engine::Vector4 b = _runtime.Render().Shaders().HasGlobalVector("_WorldBounds")
                            ? _runtime.Render().Shaders().GetGlobalVector("_WorldBounds")
                            : Engine::Vector4(-15, -15, 15, 15);
    // The vector holds min x, min z, max x and max z. The fallback of -15..15 centres on the
    // origin, and the margin widens it to -17..17.
    Engine::Vector3 centre((b.x + b.z) * 0.5f, 0, (b.y + b.w) * 0.5f);
    // Things stand on the bounds' edges: leave them some room.
    b += Engine::Vector4(-Margin, -Margin, Margin, Margin);
    const Engine::Vector3 corners[4] = {{b.x, 0, b.y}, {b.z, 0, b.y}, {b.x, 0, b.w}, {b.z, 0, b.w}};
    float tilt = glm::radians(TiltDegrees);
    Engine::Vector3 back(0, std::sin(tilt), -std::cos(tilt));
    auto& t = _camera->GetGameObject().GetTransform();
    auto place = [&](float distance) {
        t.SetPosition(centre + back * distance);
        t.LookAt(centre);
    };
    // The nearest distance at which every corner of the bounds is in view.
    float near = 1, far = 2000;
    // Each round halves the range, so 24 rounds narrow 1..2000 to about 0.0001.
    for (int i = 0; i < 24; ++i) {
        float mid = 0.5f * (near + far);
        // The camera really has to move, as the projection below goes by its transform.
        place(mid);
        bool fits = true;
        for (const Engine::Vector3& c : corners) {
            Engine::Vector3 v = _camera->WorldToViewportPoint(c);
            fits = fits && v.z > 0 && v.x >= 0.02f && v.x <= 0.98f && v.y >= 0.02f && v.y <= 0.98f;
        }
        (fits ? far : near) = mid;
    }
    // The last distance tried may have been too near. `far` is the smallest one found to fit, or
    // 2000 if none did.
    place(far);
}

}  // namespace App::Desktop
