/*
 * Enlists cameras with the render system while they are enabled and does the projection maths for
 * picking and drawing. The conversions meet in viewport space: screen points are divided by the
 * pixel size, and viewport points are scaled by HalfExtent and their z before the transform's
 * rotation and position take them to the world. The pixel size is read afresh on each call, so a
 * resize or a new target texture counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

Camera* Camera::Main(Runtime& runtime) {
    // The list is in enable order, so of two cameras with the tag the one enabled earlier wins;
    // disabling and enabling it again puts it behind the other.
    for (Camera* c : runtime.Render()._cameras)
        if (c->Tag == MainCameraTag) return c;
    return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it can invalidate the
// iterators.
const std::vector<Camera*>& Camera::AllCameras(Runtime& runtime) { return runtime.Render()._cameras; }

void Camera::OnEnable() { GetRuntime().Render()._cameras.push_back(this); }

// A destroyed camera is disabled first, so the list never holds a dead one.
void Camera::OnDisable() {
    auto& all = GetRuntime().Render()._cameras;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

int Camera::PixelWidth() const {
    if (RenderTexture* t = TargetTexture.Get()) return t->Width();
    return GetRuntime().GetScreen().Width();
}

int Camera::PixelHeight() const {
    if (RenderTexture* t = TargetTexture.Get()) return t->Height();
    return GetRuntime().GetScreen().Height();
}

float Camera::Aspect() const {
    int w = PixelWidth(), h = PixelHeight();
    // A zero width or height gives 1, which keeps this division and the later ones by half.x
    // finite.
    return w > 0 && h > 0 ? float(w) / float(h) : 1.0f;
}

Vector2 Camera::HalfExtent() const {
    // At 60 degrees the half angle is 30, so halfHeight is about 0.577; at 1280 x 720 the half
    // width is then about 1.026.
    float halfHeight = std::tan(glm::radians(FieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Ray Camera::ViewportPointToRay(float x, float y) const {
    Vector2 half = HalfExtent();
    // Maps 0..1 to -1..1 across the plane at distance 1: x = 0.5 gives 0, x = 1 gives half.x.
    Vector3 local((2 * x - 1) * half.x, (2 * y - 1) * half.y, 1);
    const Transform& t = GetTransform();
    Quaternion rotation = t.Rotation();
    Vector3 direction = rotation * local;
    // The forward part of direction is 1 here, not its length, so the ray starts on the near plane
    // even at a corner; a normalised one would fall short of it.
    return Ray(t.Position() + direction * NearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 v = ScreenToViewportPoint(screen);
    return ViewportPointToRay(v.x, v.y);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    // A point in the camera's plane has no projection; keep it finite.
    float z = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    Vector2 half = HalfExtent();
    // The z returned is the unadjusted one: negative means behind the camera, where x and y come
    // out mirrored.
    return {0.5f + 0.5f * local.x / (z * half.x), 0.5f + 0.5f * local.y / (z * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 half = HalfExtent();
    float z = viewport.z;
    Vector3 local((2 * viewport.x - 1) * half.x * z, (2 * viewport.y - 1) * half.y * z, z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    float w = float(std::max(PixelWidth(), 1)), h = float(std::max(PixelHeight(), 1));
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so the object's scale does not distort the view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +z; OpenGL's camera looks down -z.
    return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(FieldOfView), Aspect(), NearClipPlane, FarClipPlane);
}

}  // namespace Engine
