/*
 * Remembers when each finger or the left button went down and, on release, turns a short enough
 * press into a ray from the main camera. Update stores press times through RecordStart and reads
 * them back through StartOf when the press ends; TrySelect then does the hit test and calls
 * OnSelected. Records outlive the release: the next press with the same key overwrites them, or a
 * full list pushes them out.
 */
#include "game/gameplay/selection/ClickSelectionSystem.h"

#include "game/ui/utils/UiUtils.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/selection/IClickSelectable.h"

namespace Gameplay::Selection {
namespace {
// Finger ids a front end hands out may keep growing; past this many the oldest is forgotten.
constexpr size_t MaxRecordedFingers = 32;
}  // namespace

ClickSelectionSystem::ClickSelectionSystem(Engine::LayerMask possibleSelectionLayers)
    : _possibleSelectionLayers(possibleSelectionLayers) {
    _usesUpdate = true;
}

void ClickSelectionSystem::Start() {
    _touchStartTimes.clear();
    _touchStartTimes.reserve(MaxRecordedFingers);
    _camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetRuntime()));
}

// A known key keeps its slot when its time is renewed, so a full list drops the oldest slot, which
// need not hold the oldest press.
void ClickSelectionSystem::RecordStart(int key, double now) {
    for (auto& [id, time] : _touchStartTimes)
        if (id == key) {
            time = now;
            return;
        }
    if (_touchStartTimes.size() >= MaxRecordedFingers) _touchStartTimes.erase(_touchStartTimes.begin());
    _touchStartTimes.emplace_back(key, now);
}

double ClickSelectionSystem::StartOf(int key) const {
    for (const auto& [id, time] : _touchStartTimes)
        if (id == key) return time;
    return -1;
}

void ClickSelectionSystem::Update() {
    const Engine::Input& input = GetRuntime().Input();
    const double now = GetRuntime().GetTime().RealTime;
    // A key without a record yields -1 and fails the first test. After a press at 10.0 s, a lift
    // at 10.2 s counts (0.2 < 0.3) and one at 10.4 s does not.
    auto isTap = [&](int key) {
        const double start = StartOf(key);
        return start >= 0 && now - start < MaxTouchTimeToClick;
    };

    if (input.TouchCount() > 0) {
        for (const Engine::Touch& touch : input.Touches()) {
            if (touch.Phase == Engine::TouchPhase::Began)
                RecordStart(touch.FingerId, now);
            // A press that went down on the interface is the interface's, wherever it ends.
            else if (touch.Phase == Engine::TouchPhase::Ended && isTap(touch.FingerId) &&
                     !input.Pointers().Captured(touch.FingerId))
                TrySelect(touch.Position);
        }
        // Frames with touches never reach the mouse code, so a finger that is also reported as the
        // left button cannot select twice.
        return;
    }
    if (input.GetMouseButtonDown(Engine::MouseButton::Left)) RecordStart(MouseKey, now);
    if (input.GetMouseButtonUp(Engine::MouseButton::Left) && isTap(MouseKey)) TrySelect(input.MousePosition());
}

bool ClickSelectionSystem::TrySelect(const Engine::Vector2& screenPoint) {
    if (::UI::Utils::UiUtils::IsPointerOverUiObject(GetRuntime(), screenPoint)) return false;
    // Covers a main camera that was absent at Start or is gone since.
    if (!_camera) _camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetRuntime()));
    if (!_camera) return false;
    // The camera's screen points run up from the bottom.
    const Engine::Vector3 point(screenPoint.x, float(_camera->PixelHeight()) - screenPoint.y, 0.0f);
    Engine::RaycastHit hit;
    if (!GetRuntime().Physics().Raycast(_camera->ScreenPointToRay(point), MaxSelectionDistance, _possibleSelectionLayers,
                                        hit) ||
        !hit.Collider)
        return false;
    auto* selectable = hit.Collider->GetGameObject().GetComponent<IClickSelectable>();
    if (!selectable) return false;
    selectable->OnSelected();
    return true;
}

}  // namespace Gameplay::Selection
