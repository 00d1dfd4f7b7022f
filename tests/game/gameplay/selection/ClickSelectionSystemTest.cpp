/*
 * Checks which presses on the screen count as a tap and reach a selectable object in the world.
 * Touches and mouse events are queued on the runtime's input, frames of a fixed length carry them
 * to the selection system on the camera object, and counters on the boxes record the result. Some
 * tests skip the input and call TrySelect directly to check the hit rules alone.
 */
#include "game/gameplay/selection/ClickSelectionSystem.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/selection/IClickSelectable.h"

#include <gtest/gtest.h>

using namespace Engine;
using Gameplay::Selection::ClickSelectionSystem;

namespace {

constexpr int SelectableLayer = 9;
constexpr double Step = 0.25;  // exact in binary, so the press times are too

// Counts instead of setting a flag, so that a tap delivered twice shows up as 2.
struct Selectable : Component, Gameplay::Selection::IClickSelectable {
    void OnSelected() override { ++count; }
    int count = 0;
};

// A camera 20 above the origin looking straight down at two tappable boxes, A and B.
class ClickSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.GetScreen().SetSize(800, 600);
        GameObject& cam = rt.CreateObject("Camera");
        cam.GetTransform().SetPosition(Vector3(0, 20, 0));
        cam.GetTransform().SetEulerAngles(Vector3(90, 0, 0));
        camera = &cam.AddComponent<Camera>();
        camera->Tag = std::string(Camera::MainCameraTag);
        a = &Box("A", Vector3(0, 0, 0), SelectableLayer);
        // Six units from A, so that a press aimed at the centre of one box cannot hit the other.
        b = &Box("B", Vector3(6, 0, 0), SelectableLayer);
        system = &cam.AddComponent<ClickSelectionSystem>(LayerMask::OfLayer(SelectableLayer));
        // One frame passes before a test queues input, so the system is already running when the
        // first press arrives.
        Frame();
    }
    void TearDown() override { rt.GetScreen().Reset(); }

    Selectable& Box(const char* name, Vector3 at, int layer) {
        GameObject& o = rt.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vector3(2, 2, 2));
        return o.AddComponent<Selectable>();
    }
    // Where a world point shows, in touch pixels (from the top left).
    Vector2 ScreenOf(const Selectable& s) const {
        Vector3 p = camera->WorldToScreenPoint(s.GetTransform().Position());
        // The camera gives y from the bottom edge and touches count from the top, hence the flip:
        // on the 600-pixel screen, 450 becomes 150.
        return {p.x, float(rt.GetScreen().Height()) - p.y};
    }
    void Frame() { rt.Step(Step); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A queued touch is handled in the next Frame, so the number of frames between Down and Up
    // sets how long the press lasts.
    void Down(int id, Vector2 p) { rt.Input().QueueTouch(id, TouchAction::Down, p); }
    void Up(int id, Vector2 p) { rt.Input().QueueTouch(id, TouchAction::Up, p); }

    Runtime rt;
    Camera* camera = nullptr;
    Selectable *a = nullptr, *b = nullptr;
    ClickSelectionSystem* system = nullptr;
};

TEST_F(ClickSelectionTest, OnlyAShortPressIsATap) {
    struct Case {
        int HeldFrames;
        int Selections;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 0}, Case{4, 0}}) {  // 0.25 s taps, 0.5 s does not
        // The cases share one box, so the count starts again for each.
        a->count = 0;
        Down(1, ScreenOf(*a));
        if (c.HeldFrames == 0) Up(1, ScreenOf(*a));  // down and up between two frames
        Frames(c.HeldFrames);
        // With 0 held frames the finger is already up, and this second Up must not select again:
        // the expected count stays 1.
        Up(1, ScreenOf(*a));
        Frames(2);
        EXPECT_EQ(a->count, c.Selections) << c.HeldFrames << " frames held";
    }
}

TEST_F(ClickSelectionTest, APressWhoseStartWasNotSeenIsNoTap) {
    // The press begins while no system exists. The replacement first sees the finger one frame
    // late, and the release follows 0.25 s after that, so timing from first sight would wrongly
    // make it a tap.
    rt.Destroy(*system);
    Down(1, ScreenOf(*a));
    Frame();
    system = &camera->GetGameObject().AddComponent<ClickSelectionSystem>(LayerMask::OfLayer(SelectableLayer));
    Frame();
    Up(1, ScreenOf(*a));
    Frames(2);
    EXPECT_EQ(a->count, 0);
}

TEST_F(ClickSelectionTest, EachFingerIsJudgedOnItsOwn) {
    Down(1, ScreenOf(*a));
    Frame();
    Down(2, ScreenOf(*b));
    Frames(2);  // finger 1 down 0.75 s, finger 2 down 0.5 s
    Down(3, ScreenOf(*b));
    Up(1, ScreenOf(*a));
    Frame();
    // Finger 3 was down for one frame, 0.25 s. Finger 2 is still down on the same box and is not
    // lifted in this test, so it must neither block this tap nor add its own.
    Up(3, ScreenOf(*b));
    Frames(2);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(b->count, 1);  // finger 3 only
}

TEST_F(ClickSelectionTest, TheMouseTapsOnlyWhileNoFingerTouches) {
    Input& in = rt.Input();
    in.QueueMouseMove(ScreenOf(*b));
    in.QueueMouseButton(MouseButton::Left, true);
    Frame();
    in.QueueMouseButton(MouseButton::Left, false);
    Frames(2);
    EXPECT_EQ(b->count, 1);

    Down(4, Vector2(5, 5));  // empty ground
    // The mouse still points at B and the click is as short as the one that worked above. Finger
    // 4, which stays down, is the sole difference.
    in.QueueMouseButton(MouseButton::Left, true);
    Frame();
    in.QueueMouseButton(MouseButton::Left, false);
    Frames(2);
    EXPECT_EQ(b->count, 1);
}

TEST_F(ClickSelectionTest, MissesInterfaceOtherLayersAndPlainColliders) {
    Selectable& other = Box("Other", Vector3(-6, 0, 0), SelectableLayer + 1);
    GameObject& plain = rt.CreateObject("Plain");
    // Right layer and a collider, but no selectable component: the hit alone is not enough.
    plain.SetLayer(SelectableLayer);
    plain.GetTransform().SetPosition(Vector3(0, 0, 6));
    plain.AddComponent<BoxCollider>(Vector3(2, 2, 2));
    Frame();

    EXPECT_FALSE(system->TrySelect(ScreenOf(other)));
    EXPECT_FALSE(system->TrySelect(Vector2(5, 5)));  // nothing there
    Vector3 p = camera->WorldToScreenPoint(Vector3(0, 0, 6));
    EXPECT_FALSE(system->TrySelect(Vector2(p.x, float(rt.GetScreen().Height()) - p.y)));
    EXPECT_EQ(other.count, 0);

    // A panel over A keeps the tap in the interface.
    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<UI::RectTransform>().FillParent();
    canvas.AddComponent<UI::Canvas>();
    GameObject& panel = rt.CreateObject("Panel", nullptr, &canvas.GetTransform());
    // A stands at the origin below the camera and so shows at the screen's centre, where this
    // panel lies.
    panel.AddComponent<UI::RectTransform>().Place(Vector2(0.5f), Vector2(100, 100));
    panel.AddComponent<UI::Image>();
    Down(1, ScreenOf(*a));
    Frame();
    Up(1, ScreenOf(*a));
    Frames(2);
    EXPECT_EQ(a->count, 0);
    // B shows beside the panel, which proves that the interface blocks just the spot it covers and
    // that the system still works.
    EXPECT_TRUE(system->TrySelect(ScreenOf(*b)));
}

}  // namespace
