#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A perspective view from its object along the object's forward (+z) axis, y up.
// Viewport points run 0..1 from the bottom left; screen points are pixels from the bottom
// left of the screen (or of the target texture). The z of a viewport or screen point is
// the distance in front of the camera along its forward axis.
class Camera : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    float FieldOfView = 60;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    int Depth = 0;  // cameras draw in rising depth
    LayerMask CullingMask = LayerMask::Everything();
    Engine::Color BackgroundColor{0.19f, 0.3f, 0.47f, 1};
    Ref<RenderTexture> TargetTexture;  // empty: the screen
    // How many more frames it draws: a still picture is filmed a few times, then kept as it
    // is. Negative: every frame.
    int FramesToRender = -1;
    // Objects carry no tags, so the camera carries its own; MainCameraTag makes it the main one.
    std::string Tag;

    // The first enabled camera of the runtime tagged MainCameraTag, or null.
    static Camera* Main(Runtime& runtime);
    // Enabled cameras of the runtime in the order they were enabled.
    static const std::vector<Camera*>& AllCameras(Runtime& runtime);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Ray ViewportPointToRay(float x, float y) const;
    Ray ViewportPointToRay(const Vector3& viewport) const { return ViewportPointToRay(viewport.x, viewport.y); }
    Ray ScreenPointToRay(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // For a backend in OpenGL's convention: the view looks down its -z, clip depth -1..1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at distance 1.
    Vector2 HalfExtent() const;
};

}  // namespace Engine
