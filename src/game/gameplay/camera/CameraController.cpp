/*
 * Turns touches, mouse and keys into moves of this object's transform, frame by frame. UpdateInput
 * settles whether a drag or a pinch is running, then passes screen points to Drag or Pinch, which
 * compare them with the finger positions kept from before. Zooms test the ground before they move
 * and are clamped to the box afterwards; pans are clamped first and then lifted off the ground, so
 * a lift may end above the box. Start must come before input, as it works out the drag threshold,
 * height range and yaw. While a glide runs, _animating shuts input out.
 */
#include "game/gameplay/camera/CameraController.h"

#include "game/ui/utils/UiUtils.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/windows/WindowManager.h"

#include <cmath>

namespace Gameplay::Camera {
namespace {
using Engine::Vector2;
using Engine::Vector3;

const Vector3 Down{0, -1, 0};
}  // namespace

CameraController::CameraController(const Settings& settings) : _settings(settings) { _usesUpdate = true; }

// Looks the camera up again whenever the cached reference tests empty; the result can still be
// null, so callers check it.
Engine::Camera* CameraController::MainCamera() const {
    if (!_camera) _camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetRuntime()));
    return _camera.Get();
}

// On a screen 720 pixels high, a y of 100 from the top becomes 620 from the bottom.
Vector3 CameraController::ToScreenPoint(const Vector2& topLeft) const {
    return {topLeft.x, float(GetRuntime().GetScreen().Height()) - topLeft.y, 0.0f};
}

void CameraController::Start() {
    _camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetRuntime()));
    // Screen reads an unknown dpi as 96 already; this guards the divisions of Drag and Pinch
    // against anything else that is not a positive finite number.
    const float dpi = GetRuntime().GetScreen().Dpi();
    _dpi = std::isfinite(dpi) && dpi > 0 ? dpi : FallbackDpi;

    // Only the yaw is kept, so a tilted camera still pans level instead of sinking along its view.
    // It is read once: turning the object later does not turn the pan directions.
    const float yaw = Engine::EulerFromQuaternion(GetTransform().Rotation()).y;
    _cameraRotation = Engine::QuaternionFromEuler(Vector3(0, yaw, 0));

    // A hundredth of an inch: 0.96 pixels at 96 dpi.
    _dragThreshold = _dpi * 0.01f;
    _heightRange = _settings.BoundsMax.y - _settings.BoundsMin.y;

    GetRuntime()
        .Bus()
        .Receive<Gameplay::Camera::CenterCameraEvent>()
        .Subscribe([this](const Gameplay::Camera::CenterCameraEvent& e) { CenterCameraEvent(e.Position, e.Duration); })
        .AddTo(Disposables());
}

void CameraController::OnDestroy() {
    // The tween's completion callback writes to this object, so the tween is stopped before the
    // object goes.
    _lastCameraMoveTween.Kill();
    _animating = false;
}

bool CameraController::InputBlocked() const {
    const auto* windows = ::UI::Windows::WindowManager::Instance(GetRuntime());
    // A window manager that belongs to another runtime does not block this camera.
    return windows && &windows->GetRuntime() == &GetRuntime() && windows->HasModalWindow();
}

void CameraController::UpdateInput() {
    if (_animating) return;
    if (InputBlocked()) {
        // Dropping every gesture here means that a finger still down when the window closes begins
        // a new drag from where it is then, not from a stale position.
        _isDragging = _isPinching = _dragThresholdReached = _hasDragAnchor = _rightDragging = false;
        return;
    }
    const Engine::Input& input = GetRuntime().Input();
    const size_t touchCount = input.TouchCount();

    // Touches that are not the interface's: how many, and the first two of them. A touch
    // that went down on the interface stays the interface's wherever it moves.
    size_t n = 0, first = 0, second = 0;
    for (size_t i = 0; i < touchCount; ++i) {
        if (input.IsTouchOnInterface(input.GetTouch(i))) continue;
        if (n == 0) first = i;
        if (n == 1) second = i;
        ++n;
    }

    const bool mouseHeld = input.GetMouseButton(Engine::MouseButton::Left);
    const bool altPinch = _settings.AltPinch && mouseHeld && input.GetKey(Engine::Key::LeftAlt);
    const Vector3 mouse = ToScreenPoint(input.MousePosition());
    auto touchAt = [&](size_t i) { return ToScreenPoint(input.GetTouch(i).Position); };

    // A second finger turns a running drag into a pinch. One of the two touches may rest on the
    // interface, as long as another does not.
    if (!_isPinching && (altPinch || (n >= 1 && touchCount >= 2))) {
        _isPinching = true;
        _isDragging = false;
        _dragThresholdReached = false;
        if (n >= 2) {
            _firstFingerPos = touchAt(first);
            _secondFingerPos = touchAt(second);
        } else if (touchCount >= 2) {
            _firstFingerPos = touchAt(0);
            _secondFingerPos = touchAt(1);
        } else {
            _firstFingerPos = Vector3(float(GetRuntime().GetScreen().Width() / 2), float(GetRuntime().GetScreen().Height() / 2), 0.0f);
            _secondFingerPos = mouse;
        }
    } else if (!_isDragging && (input.GetMouseButtonDown(Engine::MouseButton::Left) || touchCount == 1)) {
        if (n == 0) return;  // the press is on the interface
        // A pinch that loses one finger comes here too: the drag starts at the finger that stays,
        // so the camera does not jump.
        _isDragging = true;
        _isPinching = false;
        // Where the finger went down: moves that came in the same frame count from there.
        const Engine::Touch& t = input.GetTouch(first);
        _firstFingerPos = ToScreenPoint(t.Phase == Engine::TouchPhase::Began ? t.Position - t.DeltaPosition : t.Position);
    } else {
        if (_isPinching && !altPinch && touchCount < 2) _isPinching = false;
        if (_isDragging && !mouseHeld && touchCount == 0) {
            _isDragging = false;
            _dragThresholdReached = false;
            _hasDragAnchor = false;
        }
    }

    if (_isPinching) {
        if (touchCount >= 2)
            Pinch(touchAt(0), touchAt(1));
        else
            Pinch(_firstFingerPos, mouse);
    } else if (_isDragging) {
        Drag(touchCount > 0 ? touchAt(0) : mouse);
    }

    const float notches = input.MouseScrollDelta().y;
    if (notches != 0 && !::UI::Utils::UiUtils::IsPointerOverUiObject(GetRuntime(), input.MousePosition())) WheelAt(notches, mouse);
    UpdateDesktopBindings(input);
}

void CameraController::UpdateDesktopBindings(const Engine::Input& input) {
    // Unscaled time keeps the key speeds the same when game time is sped up or stopped.
    const float dt = float(GetRuntime().GetTime().UnscaledDeltaTime);
    const Vector2 mouse = input.MousePosition();
    if (_settings.RightDragZoom) {
        // The interface is tested only at the press, so a zoom begun over the level carries on
        // when the pointer crosses a button.
        if (!_rightDragging && input.GetMouseButtonDown(Engine::MouseButton::Right) &&
            !::UI::Utils::UiUtils::IsPointerOverUiObject(GetRuntime(), mouse)) {
            _rightDragging = true;
            _rightLastY = mouse.y;
        } else if (_rightDragging && !input.GetMouseButton(Engine::MouseButton::Right)) {
            _rightDragging = false;
        }
        if (_rightDragging && mouse.y != _rightLastY) {
            Zoom(_rightLastY - mouse.y);  // up the screen moves in
            CheckBounds();
            _rightLastY = mouse.y;
        }
    }
    if (_settings.KeyZoomInchesPerSecond > 0) {
        float zoom = 0;
        if (input.GetKey(Engine::Key::Plus)) zoom += 1;
        if (input.GetKey(Engine::Key::Minus)) zoom -= 1;
        if (zoom != 0) {
            // Zoom divides by the dpi again, so the speed is the same on every screen: 4 inches a
            // second over 1/60 s at 96 dpi is 6.4 pixels, or about 0.067 inches.
            Zoom(zoom * _settings.KeyZoomInchesPerSecond * _dpi * dt);
            CheckBounds();
        }
    }
    if (_settings.KeyPanHeightsPerSecond > 0) {
        Vector3 dir(0.0f);
        if (input.GetKey(Engine::Key::Left) || input.GetKey(Engine::Key::A)) dir.x -= 1;
        if (input.GetKey(Engine::Key::Right) || input.GetKey(Engine::Key::D)) dir.x += 1;
        if (input.GetKey(Engine::Key::Up) || input.GetKey(Engine::Key::W)) dir.z += 1;
        if (input.GetKey(Engine::Key::Down) || input.GetKey(Engine::Key::S)) dir.z -= 1;
        // Opposite keys cancel to zero, which must not reach normalize below, as it would divide
        // by a zero length.
        if (dir != Vector3(0.0f)) {
            Engine::Transform& t = GetTransform();
            // Higher cameras pan faster: at height 18 and 1.2 heights a second that is 21.6 units
            // a second. The floor of 1 keeps the keys working near height zero.
            const float speed = std::max(t.Position().y, 1.0f) * _settings.KeyPanHeightsPerSecond * dt;
            t.SetPosition(t.Position() + _cameraRotation * (glm::normalize(dir) * speed));
            CheckBounds();
            OffsetGround();
        }
    }
}

void CameraController::Wheel(float notches) {
    Zoom(notches * WheelStepInches * _dpi);
    CheckBounds();
}

void CameraController::WheelAt(float notches, const Vector3& pos) {
    const Engine::Camera* camera = MainCamera();
    if (!_settings.ZoomTowardsPointer || !camera) {
        Wheel(notches);
        return;
    }
    Zoom(notches * WheelStepInches * _dpi, camera->ScreenPointToRay(pos).Direction);
    CheckBounds();
}

bool CameraController::GroundAtScreenPoint(const Vector3& pos, Vector3& ground) const {
    const Engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(pos);
    float enter = 0;
    // Written as a negation so that a NaN distance fails as well. `ground` stays untouched on
    // failure.
    if (!Engine::Plane(Vector3(0, 1, 0), Vector3(0.0f)).Raycast(ray, enter) || !(enter > 0)) return false;
    ground = ray.GetPoint(enter);
    return true;
}

void CameraController::Drag(const Vector3& pos) {
    const Vector3 delta = _firstFingerPos - pos;  // the camera moves against the finger
    if (!_dragThresholdReached) {
        // _firstFingerPos stays put until the threshold is passed, so slow movement adds up and
        // the first step covers the whole distance.
        if (glm::length(delta) < _dragThreshold) return;  // counted from where the finger went down
        _dragThresholdReached = true;
        // The ground where the finger went down, before the camera moves.
        _hasDragAnchor = _settings.FollowPointer && GroundAtScreenPoint(_firstFingerPos, _dragAnchor);
    }
    Engine::Transform& t = GetTransform();
    Vector3 under;
    if (_hasDragAnchor && GroundAtScreenPoint(pos, under)) {
        // Shift by what lies between: the anchor comes back under the finger.
        t.SetPosition(t.Position() + Vector3(_dragAnchor.x - under.x, 0.0f, _dragAnchor.z - under.z));
        CheckBounds();
        OffsetGround();
        // Kept current so that a later frame whose ray misses the ground can go on by pixels from
        // here.
        _firstFingerPos = pos;
        return;
    }
    // A box without height range has one height only: move at full speed there.
    const float h = _heightRange > 0 ? (t.Position().y - _settings.BoundsMin.y) / _heightRange : 1.0f;
    // With heights from 8 to 34, a camera at 21 has h = 0.5, so 96 pixels at 96 dpi and speed 1
    // move it 0.5 units. At the lowest height h is 0 and the drag moves nothing.
    const Vector3 move(h * delta.x / _dpi * _settings.CameraMoveSpeedX, 0.0f,
                       h * delta.y / _dpi * _settings.CameraMoveSpeedZ);
    t.SetPosition(t.Position() + _cameraRotation * move);
    CheckBounds();
    OffsetGround();
    _firstFingerPos = pos;
}

void CameraController::Pinch(const Vector3& pos1, const Vector3& pos2) {
    const float d0 = glm::distance(_firstFingerPos, _secondFingerPos);
    const float d1 = glm::distance(pos1, pos2);
    // Only the gap counts: from 200 to 260 pixels zooms in by 60, while two fingers sliding in
    // parallel do nothing.
    Zoom(d1 - d0);
    CheckBounds();
    _firstFingerPos = pos1;
    _secondFingerPos = pos2;
}

void CameraController::Zoom(float distanceChange) {
    const Engine::Camera* camera = MainCamera();
    Zoom(distanceChange, camera ? camera->GetTransform().Forward() : GetTransform().Forward());
}

// Keeps to the top height and the ground clearance only; callers follow it with CheckBounds for
// the rest of the box.
void CameraController::Zoom(float distanceChange, const Vector3& direction) {
    Engine::Transform& t = GetTransform();
    const Vector3 move = direction * (distanceChange / _dpi * _settings.CameraZoomSpeed);
    const Vector3 position = t.Position();
    if (distanceChange < 0) {  // fingers closing: back off and up, below the top height
        // A step that would reach the top is dropped whole, not shortened: with a top of 34, a
        // camera at 33.5 asked to rise by 1 stays at 33.5.
        if (position.y + move.y < _settings.BoundsMax.y) t.SetPosition(position + move);
    } else if (CheckNotNearGround(position + move)) {  // spreading: in and down, clear of the ground
        t.SetPosition(position + move);
    }
}

void CameraController::CheckBounds() {
    Engine::Transform& t = GetTransform();
    // Needs BoundsMin at or below BoundsMax on each axis. The default settings make the box a
    // single point, the origin.
    t.SetPosition(glm::clamp(t.Position(), _settings.BoundsMin, _settings.BoundsMax));
}

void CameraController::OffsetGround() {
    Engine::Transform& t = GetTransform();
    Engine::RaycastHit hit;
    // The ray is as long as the clearance, so a miss means there is room enough.
    if (!GetRuntime().Physics().Raycast(Engine::Ray(t.Position(), Down), _settings.GroundOffset,
                                        _settings.GroundLayerMask, hit))
        return;
    // With a clearance of 8 and ground 5 below, the camera rises by 3.
    const float rise = _settings.GroundOffset - hit.Distance;
    if (rise > 0) t.SetPosition(t.Position() + Vector3(0, rise, 0));
}

bool CameraController::CheckNotNearGround(const Vector3& pos) const {
    Engine::RaycastHit hit;
    return !GetRuntime().Physics().Raycast(Engine::Ray(pos, Down), _settings.GroundOffset, _settings.GroundLayerMask,
                                           hit);
}

Vector3 CameraController::GetWorldPosAtViewportPoint(float vx, float vy) const {
    const Engine::Camera* camera = MainCamera();
    if (!camera) return Vector3(0.0f);
    const Engine::Ray ray = camera->ViewportPointToRay(vx, vy);
    float enter = 0;
    Engine::Plane(Vector3(0, 1, 0), Vector3(0.0f)).Raycast(ray, enter);  // a miss reports its distance too
    return ray.GetPoint(enter);
}

void CameraController::CenterCameraEvent(const Vector3& position, float duration) {
    const Engine::Camera* camera = MainCamera();
    if (!camera) return;
    const Vector3 centre = GetWorldPosAtViewportPoint(0.5f, 0.5f);
    const Vector3 offset = camera->GetTransform().Position() - centre;
    const Vector3 v = camera->WorldToViewportPoint(position);
    // Both ground points lie at y = 0, so the offset carries the camera's height over. A camera at
    // (0, 18, -15) looking at the origin and sent to (10, 0, 5) ends at (10, 18, -10).
    const Vector3 target = GetWorldPosAtViewportPoint(v.x, v.y) + offset;

    // Stopped first, so that an older glide neither pulls against the new one nor clears
    // _animating while it runs.
    _lastCameraMoveTween.Kill();
    if (duration > 0) {
        _animating = true;
        _lastCameraMoveTween =
            GetRuntime().Tweens().DoMove(GetTransform(), target, duration).OnComplete([this] { _animating = false; });
    } else {
        _animating = false;
        GetTransform().SetPosition(target);
    }
}

}  // namespace Gameplay::Camera
