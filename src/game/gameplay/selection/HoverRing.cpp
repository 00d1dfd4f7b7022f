/*
 * Casts a ray from the mouse through the main camera each frame and keeps one worker marked.
 * LateUpdate passes what FindWorker returns, null included, straight to Mark. Mark changes the
 * display flag and the ring's visibility only when the worker differs from the last one, but moves
 * the ring on each call that has a worker.
 */
#include "game/gameplay/selection/HoverRing.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::Selection {

HoverRing::HoverRing(Engine::LayerMask selectableLayers) : WorldWidget(Style::Ring), _layers(selectableLayers) {
    _usesLateUpdate = true;
    Face.Radius = Radius;
}

Engine::GameObject* HoverRing::FindWorker() {
    Engine::Runtime& rt = GetRuntime();
    const Engine::Input& input = rt.Input();
    if (!input.HasMouse()) return nullptr;
    const Engine::Vector2 mouse = input.MousePosition();
    if (input.IsPointerOverUiObject(mouse)) return nullptr;
    const Engine::Camera* camera = Engine::Camera::Main(rt);
    // A camera that draws into a texture does not fill the screen, so a mouse position would not
    // match its picture.
    if (!camera || camera->TargetTexture) return nullptr;
    // The camera's screen points run up from the bottom.
    const Engine::Vector3 point(mouse.x, float(camera->PixelHeight()) - mouse.y, 0);
    Engine::RaycastHit hit;
    if (!rt.Physics().Raycast(camera->ScreenPointToRay(point), MaxDistance, _layers, hit) || !hit.Collider)
        return nullptr;
    Engine::GameObject& worker = hit.Collider->GetGameObject();
    return worker.GetComponent<View::Lumberjacks::LumberjackView>() ? &worker : nullptr;
}

void HoverRing::LateUpdate() { Mark(FindWorker()); }

void HoverRing::Mark(Engine::GameObject* worker) {
    if (_worker.Get() != worker) {
        // The old display must be released before _hud is replaced; afterwards nothing here could
        // reach it, and its label would stay in front.
        if (auto* hud = _hud.Get()) hud->Hovered = false;
        _worker = worker;
        _hud = nullptr;
        if (worker) {
            // The display the worker was built with, else the one on it or under it.
            auto* view = worker->GetComponent<View::Lumberjacks::LumberjackView>();
            _hud = view && view->HudUi() ? view->HudUi()
                                         : worker->GetComponentInChildren<View::Lumberjacks::LumberjackHudUi>(true);
        }
        if (auto* hud = _hud.Get()) hud->Hovered = true;
        Face.Visible = worker != nullptr;
    }
    // It walks: the ring follows every frame it stays marked.
    if (worker) Face.At = worker->GetTransform().Position() + Engine::Vector3(0, Lift, 0);
}

// No LateUpdate follows while disabled, so the mark is taken off here or the worker's display
// would stay hovered.
void HoverRing::OnDisable() { Mark(nullptr); }

}  // namespace Gameplay::Selection
