#pragma once
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/camera/CenterCameraEvent.h"

namespace Engine {
class Camera;
class Input;
}

namespace Gameplay::Camera {

// Moves the level camera: one finger drags it over the ground, two fingers pinch it in and
// out (on a desktop: the left button with left Alt held pinches around the screen centre).
// Movement scales with the height, stays in a box and keeps clear of the ground. A
// CenterCameraEvent glides it to a point; input waits until the glide ends. The mouse
// wheel zooms too.
//
// Drag and Pinch take screen points as the camera reads them: pixels from the bottom left.
//
// The level's rig turns on the desktop's feel (FollowPointer and the rest below): a drag
// keeps the ground point under the pointer under it, the wheel zooms towards the pointer,
// the right button drags a zoom, +/- zoom and the arrows or WASD pan. While a window of the
// window manager is open the camera takes no input at all.
class CameraController : public Engine::Component {
public:
    // Falls in for a screen that reports no dots per inch.
    static constexpr float FallbackDpi = 96;
    // One notch of the mouse wheel zooms as far as fingers spreading by this much.
    static constexpr float WheelStepInches = 1;

    struct Settings {
        float CameraMoveSpeedX = 1;
        float CameraMoveSpeedZ = 1;
        float CameraZoomSpeed = 1;
        // Least clearance above the ground; also the length of the ground rays.
        float GroundOffset = 10;
        Engine::LayerMask GroundLayerMask;
        // The y components are the lowest and highest camera heights.
        Engine::Vector3 BoundsMin{0.0f};
        Engine::Vector3 BoundsMax{0.0f};

        // Off: a drag moves by the finger's pixels over the dpi, scaled by the height.
        // On: the ground point where the drag began stays under the finger.
        bool FollowPointer = false;
        // The wheel zooms along the ray under the pointer instead of the view's centre.
        bool ZoomTowardsPointer = false;
        // The left button with left Alt pinches around the screen centre.
        bool AltPinch = true;
        // Desktop bindings: right-button drag zooms (pixels up zoom in), +/- zoom by this
        // many inches of pinch a second, the arrows and WASD pan by this many camera
        // heights a second. Zero turns a binding off.
        bool RightDragZoom = false;
        float KeyZoomInchesPerSecond = 0;
        float KeyPanHeightsPerSecond = 0;
    };

    CameraController() : CameraController(Settings{}) {}
    explicit CameraController(const Settings& settings);

    void UpdateInput();
    void Drag(const Engine::Vector3& pos);
    void Pinch(const Engine::Vector3& pos1, const Engine::Vector3& pos2);
    // The wheel zooms as a pinch would: notches up move in, down out.
    void Wheel(float notches);
    // The wheel at a screen point (from the bottom left): towards it with ZoomTowardsPointer.
    void WheelAt(float notches, const Engine::Vector3& pos);
    // Where the camera's ray through a screen point (from the bottom left) meets y = 0;
    // false when it does not (a ray at or above the horizon).
    bool GroundAtScreenPoint(const Engine::Vector3& pos, Engine::Vector3& ground) const;
    void CheckBounds();
    void OffsetGround();
    bool CheckNotNearGround(const Engine::Vector3& pos) const;
    // Glides (or, for a duration of 0 or less, jumps) so that the ground point seen behind
    // `position` comes to the screen centre at the current height. Not held to the bounds.
    void CenterCameraEvent(const Engine::Vector3& position, float duration);
    // Where the camera's ray through a viewport point meets the ground plane y = 0.
    Engine::Vector3 GetWorldPosAtViewportPoint(float vx, float vy) const;

    bool IsDragging() const { return _isDragging; }
    bool DragThresholdReached() const { return _dragThresholdReached; }
    bool IsPinching() const { return _isPinching; }
    bool IsAnimating() const { return _animating; }
    float DragThreshold() const { return _dragThreshold; }
    float Dpi() const { return _dpi; }
    const Settings& GetSettings() const { return _settings; }

protected:
    void Start() override;
    void Update() override { UpdateInput(); }
    void OnDestroy() override;

private:
    Engine::Camera* MainCamera() const;
    // Moves along the view by a change of finger distance, in pixels, within the top height
    // and the ground clearance.
    void Zoom(float distanceChange);
    void Zoom(float distanceChange, const Engine::Vector3& direction);
    // The keys and the right button: the desktop's bindings.
    void UpdateDesktopBindings(const Engine::Input& input);
    // A window of the window manager is open.
    bool InputBlocked() const;
    // A touch or mouse position (pixels from the top left) as a screen point from the bottom left.
    Engine::Vector3 ToScreenPoint(const Engine::Vector2& topLeft) const;

    Settings _settings;
    bool _isDragging = false;
    bool _dragThresholdReached = false;
    bool _isPinching = false;
    Engine::Vector3 _firstFingerPos{0.0f};
    Engine::Vector3 _secondFingerPos{0.0f};
    float _dpi = FallbackDpi;
    Engine::Quaternion _cameraRotation{1, 0, 0, 0};
    mutable Engine::Ref<Engine::Camera> _camera;
    bool _animating = false;
    Engine::Tween _lastCameraMoveTween;
    float _dragThreshold = FallbackDpi * 0.01f;
    float _heightRange = 0;
    Engine::Vector3 _dragAnchor{0.0f};
    bool _hasDragAnchor = false;
    bool _rightDragging = false;
    float _rightLastY = 0;
};

}  // namespace Gameplay::Camera
