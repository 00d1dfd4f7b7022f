/*
 * Drives the level camera with queued touches, mouse, wheel and keys, and checks where it ends up.
 * Make builds a fresh camera and controller and remembers the latest one in `controller`, which
 * Pos and H read. Input only counts once Frame steps the runtime, so the tests queue first, step,
 * and then compare. The controller is tried in two modes: the default one, where drag distance
 * scales with height, and the desktop one, where the ground stays under the pointer. Centring
 * requests and open windows are checked for how they hold input back.
 */
#include "game/gameplay/camera/CameraController.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameContent.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/ui/windows/WindowRegistry.h"
#include "game/ui/windows/WindowsList.h"

#include "engine/ui/EventSystem.h"
#include "game/ui/utils/UiUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using Gameplay::Camera::CameraController;
using Gameplay::Camera::CenterCameraEvent;

namespace {

constexpr float Dpi = 400;  // a drag threshold of 4 pixels
constexpr int GroundLayer = 8;

// A 1000 x 800 screen and a main camera tilted 50 degrees down at (0, 20, 0), in a box
// from height 5 to 40.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected positions below depend on this size and density: 400 pixels are one inch, and
        // the centre is (500, 400).
        rt.GetScreen().SetSize(1000, 800);
        rt.GetScreen().SetDpi(Dpi);
    }
    void TearDown() override { rt.GetScreen().Reset(); }

    // Makes another main camera on each call. Tests that call it in a loop destroy the old one and
    // step a frame before the next round, so that only one is left to be found as main.
    CameraController& Make(Vector3 at = Vector3(0, 20, 0), float groundOffset = 10, bool desktopFeel = false) {
        GameObject& obj = rt.CreateObject("LevelCamera");
        obj.GetTransform().SetPosition(at);
        obj.GetTransform().SetEulerAngles(Vector3(50, 0, 0));
        // The tag is what lets Camera::Main find this camera.
        obj.AddComponent<Camera>().Tag = std::string(Camera::MainCameraTag);
        CameraController::Settings s;
        s.GroundOffset = groundOffset;
        s.GroundLayerMask = LayerMask::OfLayer(GroundLayer);
        s.BoundsMin = Vector3(-50, 5, -50);
        s.BoundsMax = Vector3(50, 40, 50);
        // Turns on the desktop controls and switches off pinching with Alt. At one height per
        // second, a camera at 20 pans about 20 units in a second.
        if (desktopFeel) {
            s.FollowPointer = s.ZoomTowardsPointer = s.RightDragZoom = true;
            s.AltPinch = false;
            s.KeyZoomInchesPerSecond = 4;
            s.KeyPanHeightsPerSecond = 1;
        }
        // Added last, when the transform and the camera component are already in place for the
        // controller to read.
        controller = &obj.AddComponent<CameraController>(s);
        Frame();  // Start
        return *controller;
    }
    // A slab whose top is at y = 0.
    void Ground(int layer = GroundLayer) {
        GameObject& g = rt.CreateObject("Ground");
        g.SetLayer(layer);
        // One unit thick and centred at -0.5, which puts the top at 0.
        g.AddComponent<BoxCollider>(Vector3(200, 1, 200), Vector3(0, -0.5f, 0));
    }
    void Frame() { rt.Step(1.0 / 60); }
    void Touch(int id, TouchAction a, Vector2 p) { rt.Input().QueueTouch(id, a, p); }
    Vector3 Pos() const { return controller->GetTransform().Position(); }
    // The height as a share of the box, which scales the default drag: 0 at y = 5, 1 at y = 40,
    // and 15 / 35 or about 0.43 at the usual 20.
    float H() const { return (Pos().y - 5) / 35; }

    Runtime rt;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, DragWaitsForTheThresholdThenAppliesTheWholeDistance) {
    Make();
    const float h = H();
    Touch(0, TouchAction::Down, Vector2(500, 400));
    Frame();
    // A press counts as dragging at once; only the movement waits for the threshold.
    EXPECT_TRUE(controller->IsDragging());
    Touch(0, TouchAction::Move, Vector2(503, 400));  // under 4 pixels
    Frame();
    EXPECT_FALSE(controller->DragThresholdReached());
    EXPECT_EQ(Pos(), Vector3(0, 20, 0));

    // Right and up on the screen (y runs down for touches): the camera goes left and back.
    Touch(0, TouchAction::Move, Vector2(510, 392));
    Frame();
    EXPECT_TRUE(controller->DragThresholdReached());
    // All 10 pixels count, including the 4 that it took to pass the threshold: 0.43 * 10 / 400 is
    // about 0.011 units.
    EXPECT_NEAR(Pos().x, -h * 10 / Dpi, 1e-5f);
    EXPECT_NEAR(Pos().z, -h * 8 / Dpi, 1e-5f);
    EXPECT_FLOAT_EQ(Pos().y, 20);

    // Past the threshold every small step counts, from the last position.
    Touch(0, TouchAction::Move, Vector2(511, 392));
    Frame();
    EXPECT_NEAR(Pos().x, -h * 11 / Dpi, 1e-5f);

    Touch(0, TouchAction::Up, Vector2(511, 392));
    // A lifted finger is still listed as ended for one frame, so the drag is over only after the
    // second.
    Frame();
    Frame();
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FALSE(controller->DragThresholdReached());
}

TEST_F(CameraControllerTest, DragSpeedFollowsHeightAndStaysInTheBox) {
    struct Case {
        float Height;
        float DragPixels;
        float ExpectedX;
    };
    // At full height the scale is 1, so 400 pixels move one unit. The last case asks for 80 units
    // and is held at -50. At the lowest height the scale is 0.
    for (const Case& c : {Case{5, 400, 0},                 // lowest: no movement at all
                          Case{40, 400, -1},               // highest: one inch is one unit
                          Case{40, 400 * 80, -50}}) {      // held at the box's edge
        Make(Vector3(0, c.Height, 0));
        Touch(0, TouchAction::Down, Vector2(10, 400));
        Frame();
        Touch(0, TouchAction::Move, Vector2(10 + c.DragPixels, 400));
        Frame();
        EXPECT_NEAR(Pos().x, c.ExpectedX, 1e-4f) << "height " << c.Height;
        Touch(0, TouchAction::Up, Vector2(10 + c.DragPixels, 400));
        Frame();
        Frame();
        rt.Destroy(controller->GetGameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, DragKeepsClearOfTheGround) {
    Ground();
    Make(Vector3(0, 6, 0));  // within the box, but 6 above the ground
    Touch(0, TouchAction::Down, Vector2(500, 400));
    Frame();
    Touch(0, TouchAction::Move, Vector2(520, 400));
    Frame();
    // The drag is sideways, yet the height is corrected as well: the default ground offset of 10
    // lifts the camera from 6.
    EXPECT_NEAR(Pos().y, 10, 1e-4f);
}

TEST_F(CameraControllerTest, PinchStopsAtTheGroundAndBelowTheTop) {
    Ground();
    struct Case {
        Vector3 Start;
        float Spread;  // pixels the fingers' distance changes by
        // A pinch that would break a limit is dropped as a whole, not shortened to fit. Looking
        // down at 50 degrees, one inch changes the height by about 0.77: from 12, three inches
        // would end near 9.7, under the offset of 10, and from 39.5 one inch out would end near
        // 40.3, over the top of 40.
        bool Moves;
    };
    const Case cases[] = {
        {Vector3(0, 12, 0), 1200, false},   // in by 3 inches: would end under 10 above the ground
        {Vector3(0, 30, 0), 400, true},     // in by an inch, far above it
        {Vector3(0, 39.5f, 0), -400, false},  // out and up past the top height
        {Vector3(0, 30, 0), -400, true},
    };
    for (const Case& c : cases) {
        Make(c.Start);
        // Read from the camera before the fingers go down; zooming moves along this line.
        const Vector3 forward = Camera::Main(rt)->GetTransform().Forward();
        Touch(1, TouchAction::Down, Vector2(100, 400));
        Touch(2, TouchAction::Down, Vector2(900, 400));
        Frame();
        EXPECT_TRUE(controller->IsPinching());
        Touch(2, TouchAction::Move, Vector2(900 + c.Spread, 400));
        Frame();
        // A wider spread moves the camera forward by one unit per inch, and a narrower one moves
        // it back.
        const Vector3 expected = c.Moves ? c.Start + forward * (c.Spread / Dpi) : c.Start;
        EXPECT_NEAR(glm::distance(Pos(), expected), 0, 1e-4f) << "start y " << c.Start.y << " spread " << c.Spread;
        Touch(1, TouchAction::Up, Vector2(100, 400));
        Touch(2, TouchAction::Up, Vector2(900 + c.Spread, 400));
        Frame();
        Frame();
        rt.Destroy(controller->GetGameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, GroundOnAnotherLayerDoesNotCount) {
    Ground(GroundLayer + 1);
    Make(Vector3(0, 6, 0));
    Touch(0, TouchAction::Down, Vector2(500, 400));
    Frame();
    Touch(0, TouchAction::Move, Vector2(520, 400));
    Frame();
    // The same start and drag over ground on the right layer lift the camera to 10. Here the slab
    // is outside the mask, so the height stays.
    EXPECT_FLOAT_EQ(Pos().y, 6);
}

TEST_F(CameraControllerTest, LiftingOneOfTwoFingersTurnsThePinchIntoADrag) {
    Make();
    Touch(1, TouchAction::Down, Vector2(400, 400));
    Touch(2, TouchAction::Down, Vector2(600, 400));
    Frame();
    ASSERT_TRUE(controller->IsPinching());
    Touch(1, TouchAction::Up, Vector2(400, 400));
    Frame();  // the lifted finger is still listed, as ended
    Frame();
    EXPECT_FALSE(controller->IsPinching());
    EXPECT_TRUE(controller->IsDragging());
    // Taken after the switch, so the comparison covers only the drag by the remaining finger and
    // not a jump at the change.
    const Vector3 before = Pos();
    Touch(2, TouchAction::Move, Vector2(640, 400));
    Frame();
    EXPECT_LT(Pos().x, before.x);
}

TEST_F(CameraControllerTest, AFingerOnTheInterfaceNeitherDragsNorPinches) {
    Make();
    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<Engine::UI::RectTransform>().FillParent();
    canvas.AddComponent<Engine::UI::Canvas>();
    GameObject& button = rt.CreateObject("Button", nullptr, &canvas.GetTransform());
    button.AddComponent<Engine::UI::RectTransform>().Place(Vector2(0, 0), Vector2(200, 200), Vector2(100, 100));  // 0..200
    button.AddComponent<Engine::UI::Button>();

    Touch(0, TouchAction::Down, Vector2(100, 100));
    Frame();
    // Far beyond the threshold, so the drag is refused because of where the finger went down and
    // not for being too short.
    Touch(0, TouchAction::Move, Vector2(180, 150));
    Frame();
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_EQ(Pos(), Vector3(0, 20, 0));

    // A second finger on the level with the first on the button: that one pinches.
    Touch(5, TouchAction::Down, Vector2(600, 400));
    Frame();
    EXPECT_TRUE(controller->IsPinching());
}

TEST_F(CameraControllerTest, MouseAloneDoesNothingAndAltPinchesAroundTheCentre) {
    Make();
    Input& in = rt.Input();
    in.QueueMouseMove(Vector2(600, 400));
    // No touch is queued along with the button. In the default mode the mouse button by itself
    // starts nothing.
    in.QueueMouseButton(MouseButton::Left, true);
    Frame();
    in.QueueMouseMove(Vector2(700, 400));
    Frame();
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FALSE(controller->IsPinching());
    EXPECT_EQ(Pos(), Vector3(0, 20, 0));

    in.QueueKey(Key::LeftAlt, true);  // 200 pixels right of the centre (500, 400)
    Frame();
    EXPECT_TRUE(controller->IsPinching());
    // The first pinch frame only records the distance to the centre. Applying it straight away
    // would make the camera jump.
    EXPECT_EQ(Pos(), Vector3(0, 20, 0));
    const Vector3 forward = Camera::Main(rt)->GetTransform().Forward();
    // The distance grows from 200 to 300 pixels, and only the difference is applied: 100 / 400 of
    // a unit forward.
    in.QueueMouseMove(Vector2(800, 400));  // 100 pixels further out: zoom in by a quarter inch
    Frame();
    EXPECT_NEAR(glm::distance(Pos(), Vector3(0, 20, 0) + forward * (100 / Dpi)), 0, 1e-4f);

    in.QueueKey(Key::LeftAlt, false);
    Frame();
    EXPECT_FALSE(controller->IsPinching());
}

TEST_F(CameraControllerTest, TheWheelZoomsLikeAPinchButNotOverTheInterface) {
    Ground();
    Make(Vector3(0, 12, 0));
    const Vector3 forward = Camera::Main(rt)->GetTransform().Forward();
    Input& in = rt.Input();
    in.QueueMouseMove(Vector2(500, 400));
    in.QueueWheel(Vector2(0, -1));  // out by one inch's worth
    Frame();
    // Backing out by one unit raises the camera from 12 to about 12.8.
    EXPECT_NEAR(glm::distance(Pos(), Vector3(0, 12, 0) - forward), 0, 1e-4f);
    in.QueueWheel(Vector2(0, 4));  // in by four: too near the ground
    Frame();
    // Four units in would end near 9.7, below the ground offset, so the step is dropped and the
    // position is unchanged.
    EXPECT_NEAR(glm::distance(Pos(), Vector3(0, 12, 0) - forward), 0, 1e-4f);

    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<Engine::UI::RectTransform>().FillParent();
    canvas.AddComponent<Engine::UI::Canvas>();
    // The interface as the game has it: on the "UI" layer, with an event system to ask.
    ::UI::Utils::UiUtils::PutOnUiLayer(canvas);
    rt.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    rt.CreateObject("Panel", nullptr, &canvas.GetTransform()).AddComponent<Engine::UI::RectTransform>().FillParent();
    // The panel is the canvas's only child and fills it, so the pointer at the screen's centre is
    // over a button.
    canvas.GetTransform().Children()[0]->GetGameObject().AddComponent<Engine::UI::Button>();
    in.QueueWheel(Vector2(0, -1));
    Frame();
    // The same turn of the wheel moved the camera before, so only the interface under the pointer
    // holds it back.
    EXPECT_NEAR(glm::distance(Pos(), Vector3(0, 12, 0) - forward), 0, 1e-4f);
}

TEST_F(CameraControllerTest, CentringJumpsOrGlidesAndInputWaits) {
    Make();
    // A function and not a stored value, because the point at the centre changes whenever the
    // camera moves.
    auto groundCentre = [&] { return controller->GetWorldPosAtViewportPoint(0.5f, 0.5f); };
    const Vector3 centre = groundCentre();
    // No slab was made here, so the point comes from the plane y = 0 and not from a collider. It
    // lies 20 / tan(50), about 16.8 units, ahead of the camera.
    EXPECT_NEAR(centre.y, 0, 1e-4f);
    EXPECT_NEAR(centre.z, 20 / std::tan(glm::radians(50.0f)), 1e-3f);

    // Duration 0: at once. The ground point comes to the centre, the height stays.
    rt.Bus().Publish(CenterCameraEvent{centre + Vector3(5, 0, 3), 0});
    // Checked without a frame in between: the request is handled while it is being published.
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_NEAR(glm::distance(Pos(), Vector3(5, 20, 3)), 0, 1e-3f);

    // Duration 1: input is ignored until the glide ends.
    rt.Bus().Publish(CenterCameraEvent{groundCentre() + Vector3(-5, 0, -3), 1});
    EXPECT_TRUE(controller->IsAnimating());
    Touch(0, TouchAction::Down, Vector2(500, 400));
    // Half of the 60 frames that a glide of one second takes. The 31 below go one past the end,
    // which leaves room for rounding.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_TRUE(controller->IsAnimating());
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_FALSE(controller->IsAnimating());
    // The second request undoes the first one's offset, which brings the camera back to its start.
    EXPECT_NEAR(glm::distance(Pos(), Vector3(0, 20, 0)), 0, 1e-3f);
    Frame();
    EXPECT_TRUE(controller->IsDragging());  // the resting finger counts again
}

TEST_F(CameraControllerTest, ASecondCentringRequestReplacesTheGlide) {
    Make();
    const Vector3 centre = controller->GetWorldPosAtViewportPoint(0.5f, 0.5f);
    controller->CenterCameraEvent(centre + Vector3(10, 0, 0), 1);
    // A third of the way into the glide, so the camera must lie strictly between start and target.
    for (int i = 0; i < 20; ++i) Frame();
    const Vector3 midway = Pos();
    EXPECT_GT(midway.x, 0);
    EXPECT_LT(midway.x, 10);

    // Measured from where the camera is now, so the new target is the midway position plus 6 along
    // z. Anything left over from the first glide would show up as extra x.
    const Vector3 now = controller->GetWorldPosAtViewportPoint(0.5f, 0.5f);
    controller->CenterCameraEvent(now + Vector3(0, 0, 6), 1);
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_NEAR(glm::distance(Pos(), midway + Vector3(0, 0, 6)), 0, 1e-3f);  // the first glide went no further
}

TEST_F(CameraControllerTest, AScreenWithoutDpiCountsAs96) {
    // Set before the controller exists, so that it starts with the unknown density. TearDown
    // resets the screen afterwards.
    rt.GetScreen().SetDpi(0);
    Make();
    EXPECT_FLOAT_EQ(controller->Dpi(), 96);
    // The threshold is a hundredth of an inch: 96 / 100 here, and 4 pixels at 400.
    EXPECT_FLOAT_EQ(controller->DragThreshold(), 0.96f);
}

}  // namespace

// Where the ground under a screen point (pixels from the top left) lies now.
Vector3 GroundUnder(const CameraController& c, Vector2 topLeft) {
    Vector3 g(0.0f);
    // The controller counts y from the bottom, so it is flipped with the 800 pixel screen height:
    // (600, 500) from the top left becomes (600, 300). When no ground is hit the expectation fails
    // and the origin is returned.
    EXPECT_TRUE(c.GroundAtScreenPoint(Vector3(topLeft.x, 800 - topLeft.y, 0), g));
    return g;
}

TEST_F(CameraControllerTest, TheDesktopDragKeepsTheGroundUnderTheFingerAtAnyHeight) {
    for (float height : {6.0f, 20.0f, 38.0f}) {
        // A ground offset of 1 keeps the camera at height 6 from being lifted, which would move
        // the ground under the finger.
        Make(Vector3(0, height, 0), 1, true);
        // Read before the press, so the check would also catch a shift caused by the press itself.
        const Vector3 anchor = GroundUnder(*controller, Vector2(600, 500));
        Touch(0, TouchAction::Down, Vector2(600, 500));
        Frame();
        // Compared after each move, so an error that only evens out at the end does not slip
        // through. The default drag would fail here, because its scale depends on height alone.
        for (Vector2 p : {Vector2(580, 470), Vector2(450, 300), Vector2(420, 250)}) {
            Touch(0, TouchAction::Move, p);
            Frame();
            const Vector3 under = GroundUnder(*controller, p);
            EXPECT_NEAR(under.x, anchor.x, 1e-2f) << "height " << height;
            EXPECT_NEAR(under.z, anchor.z, 1e-2f) << "height " << height;
        }
        // The ground is kept under the finger by moving sideways only, not by changing the height.
        EXPECT_NEAR(Pos().y, height, 1e-4f);
        Touch(0, TouchAction::Up, Vector2(420, 250));
        Frame();
        rt.Destroy(controller->GetGameObject());
        Frame();
    }
}

TEST_F(CameraControllerTest, TheDesktopWheelZoomsTowardsThePointerAndTheRightButtonDragsAZoom) {
    Make(Vector3(0, 20, 0), 1, true);
    Input& in = rt.Input();
    // Well away from the centre. Zooming straight ahead would slide the ground under this point,
    // so the check tells the two kinds of zoom apart.
    const Vector2 pointer(800, 200);
    const Vector3 before = GroundUnder(*controller, pointer);
    in.QueueMouseMove(pointer);
    in.QueueWheel(Vector2(0, 2));
    Frame();
    EXPECT_LT(Pos().y, 20.0f);
    const Vector3 after = GroundUnder(*controller, pointer);
    EXPECT_NEAR(after.x, before.x, 1e-2f);
    EXPECT_NEAR(after.z, before.z, 1e-2f);

    // Left Alt no longer pinches: a left press with it held is a drag.
    in.QueueKey(Key::LeftAlt, true);
    Touch(0, TouchAction::Down, Vector2(500, 400));
    // The touch and the mouse button are queued together because a mouse button without a touch
    // does not start a drag.
    in.QueueMouseButton(MouseButton::Left, true);
    Frame();
    EXPECT_FALSE(controller->IsPinching());
    Touch(0, TouchAction::Up, Vector2(500, 400));
    in.QueueMouseButton(MouseButton::Left, false);
    in.QueueKey(Key::LeftAlt, false);
    Frame();

    const float y = Pos().y;
    in.QueueMouseMove(Vector2(500, 400));
    in.QueueMouseButton(MouseButton::Right, true);
    // The press gets a frame of its own, so the zoom is measured from y = 400 and not from the
    // pointer's earlier place.
    Frame();
    in.QueueMouseMove(Vector2(500, 300));  // up: in
    Frame();
    EXPECT_LT(Pos().y, y);
    const float in1 = Pos().y;
    in.QueueMouseMove(Vector2(500, 500));  // down: out
    Frame();
    // The way down is 200 pixels after 100 up, so the camera has to rise again from where the
    // first move left it.
    EXPECT_GT(Pos().y, in1);
    in.QueueMouseButton(MouseButton::Right, false);
    Frame();
}

TEST_F(CameraControllerTest, TheKeysPanAlongTheHeadingAndZoom) {
    Make(Vector3(0, 20, 0), 1, true);
    Input& in = rt.Input();
    struct Case {
        Key key;
        Vector3 direction;
    };
    // Arrows and letters are mixed, with one key for each of the four directions. Opposite pairs
    // follow each other, which keeps the camera near the start and away from the box's edges.
    for (Case c : {Case{Key::Right, {1, 0, 0}}, Case{Key::A, {-1, 0, 0}}, Case{Key::Up, {0, 0, 1}}, Case{Key::S, {0, 0, -1}}}) {
        const Vector3 start = Pos();
        in.QueueKey(c.key, true);
        for (int i = 0; i < 30; ++i) Frame();
        in.QueueKey(c.key, false);
        Frame();
        const Vector3 moved = Pos() - start;
        // About 10 units are expected from height 20, so the limit of 5 leaves room for how the
        // movement starts.
        EXPECT_GT(glm::dot(moved, c.direction), 5.0f) << int(c.key);  // half a second at one height a second
        EXPECT_NEAR(moved.y, 0, 1e-4f);
    }
    // Panning left the height alone, so a lower value afterwards comes from the zoom key.
    const float y = Pos().y;
    in.QueueKey(Key::Plus, true);
    for (int i = 0; i < 10; ++i) Frame();
    in.QueueKey(Key::Plus, false);
    Frame();
    EXPECT_LT(Pos().y, y);
}

TEST_F(CameraControllerTest, MovesThatArriveWithThePressCountFromWhereTheFingerWentDown) {
    Make(Vector3(0, 20, 0), 1, true);
    const Vector3 anchor = GroundUnder(*controller, Vector2(600, 500));
    // A slow frame: the press and two moves come in together.
    Touch(0, TouchAction::Down, Vector2(600, 500));
    Touch(0, TouchAction::Move, Vector2(560, 470));
    Touch(0, TouchAction::Move, Vector2(500, 420));
    // All three events are handled in this one frame. If the drag took the last position, (500,
    // 420), as its start, the ground would trail the finger by 100 pixels from then on.
    Frame();
    Touch(0, TouchAction::Move, Vector2(480, 400));
    Frame();
    // Checked after a further move, so the anchor has to hold beyond the frame of the press.
    const Vector3 under = GroundUnder(*controller, Vector2(480, 400));
    EXPECT_NEAR(under.x, anchor.x, 1e-2f);
    EXPECT_NEAR(under.z, anchor.z, 1e-2f);
}

TEST_F(CameraControllerTest, AnOpenWindowHoldsTheCameraStillAToastDoesNot) {
    Make(Vector3(0, 20, 0), 1, true);
    GameObject& canvas = rt.CreateObject("Canvas");
    auto& list = ::UI::Windows::CreateWindowsList(rt.Assets(), Content::GameContent{});
    // The manager gets the canvas to put windows under and the list to find them in, so both are
    // made before it.
    auto& manager = rt.CreateObject("WindowManager").AddComponent<::UI::Windows::WindowManager>(&canvas.GetTransform(), &list);
    Frame();
    // Holds the key for ten frames and returns the distance moved along x. The key is released and
    // a frame stepped before it returns, so the next call starts with nothing held down.
    auto pan = [this] {
        const Vector3 start = Pos();
        rt.Input().QueueKey(Key::D, true);
        for (int i = 0; i < 10; ++i) Frame();
        rt.Input().QueueKey(Key::D, false);
        Frame();
        return Pos().x - start.x;
    };
    manager.OpenWindow<::UI::Windows::ToastMessage>()->Init("Hello", 100);
    // A sixth of a second at height 20 is about 3 units, well over the limit.
    EXPECT_GT(pan(), 0.5f);
    auto* window = manager.OpenWindow<::UI::Windows::LevelCompletedWindow>();
    ASSERT_NE(window, nullptr);
    // Exactly zero, without a tolerance: the camera must not move at all while the window is open.
    EXPECT_EQ(pan(), 0.0f);
    window->Close();
    // Moving again after the close shows that the window held the camera, and that the hold does
    // not outlast it.
    EXPECT_GT(pan(), 0.5f);
}
