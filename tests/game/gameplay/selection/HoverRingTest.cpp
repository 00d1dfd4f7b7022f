/*
 * Checks the ring that marks the worker under the mouse pointer. The scene is a camera carrying
 * the ring and a worker with a collider, a view and a display. Mouse moves are queued, a step of
 * the runtime lets the ring find what lies under the pointer, and the tests read the result from
 * the ring's Hovered and Face and from the display's Hovered flag and priority. Further tests
 * cover memory use per frame, the conditions that must clear the mark, and a run without a mouse.
 */
#include "game/gameplay/selection/HoverRing.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Engine;
using Gameplay::Selection::HoverRing;
using Gameplay::View::Lumberjacks::LumberjackHudUi;
using Gameplay::View::Lumberjacks::LumberjackView;
namespace DisplayPriority = Gameplay::View::DisplayPriority;

namespace {

constexpr int SelectableLayer = 9;

// A camera 20 above the origin looking straight down at a worker with its display over it.
class HoverRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.GetScreen().SetSize(800, 600);
        GameObject& cam = rt.CreateObject("Camera");
        cam.GetTransform().SetPosition(Vector3(0, 20, 0));
        cam.GetTransform().SetEulerAngles(Vector3(90, 0, 0));
        camera = &cam.AddComponent<Camera>();
        camera->Tag = std::string(Camera::MainCameraTag);
        ring = &cam.AddComponent<HoverRing>(LayerMask::OfLayer(SelectableLayer));

        worker = &rt.CreateObject("Worker");
        worker->SetLayer(SelectableLayer);
        // Slightly off the origin, so that a ring left at zero would fail the position checks.
        worker->GetTransform().SetPosition(Vector3(1, 0, 1));
        worker->AddComponent<BoxCollider>(Vector3(1, 2, 1));
        GameObject& display = rt.CreateObject("Hud", nullptr, &worker->GetTransform());
        hud = &display.AddComponent<LumberjackHudUi>(nullptr, nullptr);
        LumberjackView::Setup setup;
        // The view gets the display through its setup. That link is how hovering the worker's
        // object can reach the display, so it is filled in before the view is added.
        setup.HudUi = hud;
        worker->AddComponent<LumberjackView>(std::move(setup));
        hud->Init(std::make_shared<Gameplay::Model::Lumberjack>(Gameplay::Model::LumberjackData{}), nullptr);
        rt.Step(1.0 / 60);
    }
    // A failed ASSERT leaves the test body early, but TearDown still runs, so the screen is reset
    // in that case too.
    void TearDown() override { rt.GetScreen().Reset(); }

    Vector2 ScreenOf(Vector3 world) const {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, float(rt.GetScreen().Height()) - p.y};
    }
    void MouseAt(Vector2 p) {
        rt.Input().QueueMouseMove(p);
        rt.Step(1.0 / 60);
    }
    int HudPriority() {
        // The priority is part of the face, so the face is refreshed first; otherwise the value
        // could date from before the last mouse move.
        hud->Refresh();
        return hud->Face.Priority;
    }

    Runtime rt;
    Camera* camera = nullptr;
    HoverRing* ring = nullptr;
    GameObject* worker = nullptr;
    LumberjackHudUi* hud = nullptr;
};

TEST_F(HoverRingTest, MarksTheWorkerUnderTheMouseAndFollowsItsWalk) {
    EXPECT_EQ(HudPriority(), DisplayPriority::Worker);
    MouseAt(ScreenOf(worker->GetTransform().Position()));
    // ASSERT, not EXPECT: the checks below read the ring's position, which means nothing without a
    // hovered worker.
    ASSERT_EQ(ring->Hovered(), worker);
    EXPECT_TRUE(ring->Face.Visible);
    // Stops the test before the optional position is dereferenced while empty.
    ASSERT_TRUE(ring->Face.At);
    // The ring takes x and z from the worker, which stands at height 0, so its own height is just
    // Lift.
    EXPECT_EQ(*ring->Face.At, Vector3(1, HoverRing::Lift, 1));
    EXPECT_TRUE(hud->Hovered);
    EXPECT_EQ(HudPriority(), DisplayPriority::Hovered);

    // A step aside, still under the pointer: the ring goes with it.
    worker->GetTransform().SetPosition(Vector3(1.3f, 0, 1));
    // No mouse event is queued for this step, so the ring has to follow from the worker's new
    // position alone.
    rt.Step(1.0 / 60);
    EXPECT_EQ(*ring->Face.At, Vector3(1.3f, HoverRing::Lift, 1));

    MouseAt(ScreenOf(Vector3(-6, 0, -4)));  // bare ground
    EXPECT_EQ(ring->Hovered(), nullptr);
    EXPECT_FALSE(ring->Face.Visible);
    EXPECT_FALSE(hud->Hovered);
    EXPECT_EQ(HudPriority(), DisplayPriority::Worker);
}

TEST_F(HoverRingTest, AMarkedWorkersFramesAllocateNothing) {
    MouseAt(ScreenOf(worker->GetTransform().Position()));
    ASSERT_EQ(ring->Hovered(), worker);
    auto frame = [&] {
        // Moves the worker so that the ring has a new place to show in each frame. Two calls add
        // up to 0.02, which keeps it under the resting pointer.
        worker->GetTransform().SetPosition(worker->GetTransform().Position() + Vector3(0.01f, 0, 0));
        rt.Step(1.0 / 60);
        ring->Refresh();
        hud->Refresh();
    };
    // The first frame runs before the guard exists, so buffers that grow once may do so here; the
    // second one must get by without allocating.
    frame();
    Testing::AllocationGuard guard;
    frame();
    EXPECT_EQ(guard.Count(), 0u);
    // Without a marked worker the zero above would prove nothing, so the mark is confirmed after
    // the counted frame.
    EXPECT_EQ(ring->Hovered(), worker);
}

TEST_F(HoverRingTest, MarksNothingOverTheInterfaceOnOtherThingsOrWhenOff) {
    const Vector2 over = ScreenOf(worker->GetTransform().Position());
    // Apply brings about one condition that must clear the mark, and Undo restores the scene for
    // the next case.
    struct Case {
        const char* Name;
        std::function<void()> Apply, Undo;
    };
    // Declared outside the cases because Apply stores the object here and the matching Undo
    // destroys it; both lambdas capture by reference.
    GameObject* canvas = nullptr;
    GameObject* plain = nullptr;
    const Case cases[] = {
        {"a panel over the worker",
         [&] {
             canvas = &rt.CreateObject("Canvas");
             canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
             canvas->AddComponent<Engine::UI::Canvas>();
             GameObject& panel = rt.CreateObject("Panel", nullptr, &canvas->GetTransform());
             panel.AddComponent<Engine::UI::RectTransform>().Place(Vector2(0.5f), Vector2(300, 300));
             panel.AddComponent<Engine::UI::Image>();
         },
         [&] { rt.Destroy(*canvas); }},
        {"a selectable that is no worker",
         [&] {
             // The worker steps out so that the plain box, at the same place and on the same
             // layer, is what the pointer meets.
             worker->SetActive(false);
             plain = &rt.CreateObject("Plain");
             plain->SetLayer(SelectableLayer);
             plain->GetTransform().SetPosition(Vector3(1, 0, 1));
             plain->AddComponent<BoxCollider>(Vector3(1, 2, 1));
         },
         [&] {
             rt.Destroy(*plain);
             worker->SetActive(true);
         }},
        {"the worker on another layer", [&] { worker->SetLayer(SelectableLayer + 1); },
         [&] { worker->SetLayer(SelectableLayer); }},
        {"the marker disabled", [&] { ring->SetEnabled(false); }, [&] { ring->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Hovering again before each case shows that the previous Undo worked and that the mark
        // really was there to lose.
        MouseAt(over);
        ASSERT_EQ(ring->Hovered(), worker);
        c.Apply();
        // The pointer rests; the changed scene alone has to clear the ring and the display's flag.
        rt.Step(1.0 / 60);
        EXPECT_EQ(ring->Hovered(), nullptr);
        EXPECT_FALSE(ring->Face.Visible);
        EXPECT_FALSE(hud->Hovered);
        c.Undo();
        rt.Step(1.0 / 60);
    }
}

TEST(HoverRingWithoutMouse, MarksNothingWhereNoMouseWasReported) {
    // A headless run: the mouse sits at the top left corner, right over the worker.
    Runtime rt;
    rt.GetScreen().SetSize(800, 600);
    GameObject& cam = rt.CreateObject("Camera");
    cam.GetTransform().SetPosition(Vector3(0, 20, 0));
    cam.GetTransform().SetEulerAngles(Vector3(90, 0, 0));
    auto& camera = cam.AddComponent<Camera>();
    camera.Tag = std::string(Camera::MainCameraTag);
    auto& ring = cam.AddComponent<HoverRing>(LayerMask::OfLayer(SelectableLayer));
    rt.Step(1.0 / 60);
    // Screen y counts from the bottom here, so (0, 600) is the top left corner, which the mouse
    // calls (0, 0). The depth of 20 is the camera's height, which puts the point on the ground.
    Vector3 corner = camera.ScreenToWorldPoint(Vector3(0, 600, 20));
    GameObject& worker = rt.CreateObject("Worker");
    worker.SetLayer(SelectableLayer);
    worker.GetTransform().SetPosition(Vector3(corner.x, 0, corner.z));
    worker.AddComponent<BoxCollider>(Vector3(4, 2, 4));
    worker.AddComponent<LumberjackView>(LumberjackView::Setup{});
    rt.Step(1.0 / 60);
    EXPECT_EQ(ring.Hovered(), nullptr);
    // Reports the very position the mouse already had. The worker is marked now because a report
    // came, not because the pointer moved.
    rt.Input().QueueMouseMove(Vector2(0, 0));
    rt.Step(1.0 / 60);
    EXPECT_EQ(ring.Hovered(), &worker);
    // This test has no fixture to clean up after it. It uses EXPECT throughout, so a failed check
    // does not skip this line.
    rt.GetScreen().Reset();
}

}  // namespace
