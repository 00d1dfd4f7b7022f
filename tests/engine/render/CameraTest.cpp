/*
 * Checks a camera's conversions between world, viewport and screen space against points worked out
 * by hand, against each other and against the projection and view matrices, then how the main
 * camera is chosen and where its pixel size comes from. The tests place their cameras through one
 * helper on the fixture's runtime. The screen is fixed at 800 by 600 first, so the expected
 * numbers assume an aspect of 4/3 until a target texture replaces the screen.
 */
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

// The tolerance is absolute, so a comparison in hundreds of pixels may need a looser eps than the
// default: float rounding grows with the size of the values.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testing::Test {
protected:
    void SetUp() override { Rt.GetScreen().SetSize(800, 600); }
    void TearDown() override { Rt.GetScreen().Reset(); }

    Camera& MakeCamera(Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
        auto& cam = Rt.CreateObject("camera").AddComponent<Camera>();
        cam.GetTransform().SetPosition(position);
        cam.GetTransform().SetEulerAngles(euler);
        return cam;
    }

    Runtime Rt;
};

TEST_F(CameraTest, RayThroughTheViewportCentrePointsForward) {
    Camera& cam = MakeCamera({1, 12, -3}, {40, 30, 0});
    Vector3 forward = cam.GetTransform().Forward();
    // The ray starts on the near plane, not at the camera's position, so its expected origin lies
    // NearClipPlane along forward. Pixel (400, 300) is half of 800 by 600 and must give the same
    // direction.
    Ray ray = cam.ViewportPointToRay(0.5f, 0.5f);
    ExpectNear(ray.Direction, forward);
    ExpectNear(ray.Origin, Vector3(1, 12, -3) + forward * cam.NearClipPlane);
    Ray fromScreen = cam.ScreenPointToRay({400, 300, 0});
    ExpectNear(fromScreen.Direction, forward);
}

TEST_F(CameraTest, ViewportEdgesFollowFieldOfViewAndAspect) {
    Camera& cam = MakeCamera();
    cam.FieldOfView = 60;
    // Half of the 60 degree vertical field is 30 degrees, so at depth 10 the top edge is tan(30) *
    // 10, about 5.77, and the right edge is that times 4/3, about 7.70.
    float top = std::tan(glm::radians(30.0f)) * 10;
    float right = top * 800.0f / 600.0f;
    ExpectNear(cam.WorldToViewportPoint({0, top, 10}), {0.5f, 1, 10});
    ExpectNear(cam.WorldToViewportPoint({-right, -top, 10}), {0, 0, 10});
    ExpectNear(cam.WorldToScreenPoint({right, 0, 10}), {800, 300, 10}, 1e-2f);
    // The ray through the top right corner passes the same point.
    Ray corner = cam.ViewportPointToRay(1, 1);
    Vector3 p(right, top, 10);
    // The dot product is the distance along the ray to its point nearest p, given a unit
    // direction, so the two match only if the ray passes through p.
    ExpectNear(corner.GetPoint(glm::dot(p - corner.Origin, corner.Direction)), p);
}

TEST_F(CameraTest, WorldToViewportRoundTrip) {
    Camera& cam = MakeCamera({5, 20, -10}, {50, -20, 0});
    const Vector3 points[] = {{0, 0, 0}, {7, 0, 3}, {-4, 2, 10}, {12, -1, 25}};
    glm::mat4 clipFromWorld = cam.ProjectionMatrix() * cam.ViewMatrix();
    for (const Vector3& p : points) {
        Vector3 v = cam.WorldToViewportPoint(p);
        ASSERT_GT(v.z, 0) << "in front of the camera";
        ExpectNear(cam.ViewportToWorldPoint(v), p);
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f);
        // The ray through the viewport point passes through the world point.
        Ray ray = cam.ViewportPointToRay(v.x, v.y);
        Vector3 toPoint = p - ray.Origin;
        ExpectNear(ray.GetPoint(glm::dot(toPoint, ray.Direction)), p, 1e-3f);
        // The backend's matrices put the point at the same place.
        Vector4 clip = clipFromWorld * Vector4(p, 1);
        // Dividing by w gives -1 to 1 across the view, and halving and shifting maps that to the
        // viewport's 0 to 1.
        EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, v.x, 1e-4f);
        EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, v.y, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::Main(Rt), nullptr);
    Camera& other = MakeCamera();
    EXPECT_EQ(Camera::Main(Rt), nullptr);
    Camera& main = MakeCamera();
    main.Tag = Camera::MainCameraTag;
    EXPECT_EQ(Camera::Main(Rt), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(Rt), nullptr);
    main.SetEnabled(true);
    other.Tag = Camera::MainCameraTag;
    // Both cameras qualify now. The one created first wins, although it was tagged last.
    EXPECT_EQ(Camera::Main(Rt), &other);  // the first enabled one
    Rt.Destroy(other.GetGameObject());
    EXPECT_EQ(Camera::Main(Rt), &main);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(Rt), nullptr);
}

TEST_F(CameraTest, ScreenDpiAndTargetTextureSize) {
    Rt.GetScreen().SetDpi(0);
    EXPECT_EQ(Rt.GetScreen().Dpi(), 96);
    Rt.GetScreen().SetDpi(160);
    EXPECT_EQ(Rt.GetScreen().Dpi(), 160);

    Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam.Aspect(), 800.0f / 600.0f);
    auto texture = std::make_unique<RenderTexture>(Rt.Render(), 256, 512);
    // The aspect now comes from the texture, 256 / 512 = 0.5, and viewport corner (1, 1) maps to
    // its pixel size.
    cam.TargetTexture = texture.get();
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5f);
    ExpectNear(cam.ViewportToScreenPoint({1, 1, 0}), {256, 512, 0});
    texture.reset();  // a destroyed texture reads as gone: back to the screen
    EXPECT_EQ(cam.PixelWidth(), 800);
}

}  // namespace
