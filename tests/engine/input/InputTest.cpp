/*
 * Checks how queued touch, mouse and key events turn into state that is read once a frame. Most
 * tests queue raw events, call Sample to start the next frame, and then read phases, positions and
 * up/down flags through the getters. Events are applied in the order they were queued, so several
 * of them may share a frame or be spread over more than one. The last two tests go further out:
 * one lets Runtime::Step do the sampling, the other builds a small interface and asks whether a
 * pixel lies over it.
 */
#include "engine/input/Input.h"

#include "engine/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    Runtime rt;
    // Bound to a part of rt, so rt has to stay declared above it: members are initialised in
    // declaration order.
    Input& in = rt.Input();

    // Keeps the order of Touches(), so one comparison checks the count, the order and each phase
    // together.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Touch& t : in.Touches()) out.push_back(t.Phase);
        return out;
    }
};

using P = TouchPhase;

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    in.QueueTouch(7, TouchAction::Down, Vector2(10, 20));
    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Began});
    EXPECT_EQ(in.GetTouch(0).FingerId, 7);

    // Finger 7 gets no event this frame and turns Stationary. The lower id 3 still comes second,
    // so ids do not sort the list.
    in.QueueTouch(3, TouchAction::Down, Vector2(50, 50));
    in.Sample();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Began}));  // in the order they went down

    // The last position wins, and the delta runs from the previous sample: (15, 18) - (10, 20) =
    // (5, -2), not the (1, 1) of the second move.
    in.QueueTouch(7, TouchAction::Move, Vector2(14, 17));
    in.QueueTouch(7, TouchAction::Move, Vector2(15, 18));
    in.Sample();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Moved, P::Stationary}));
    EXPECT_EQ(in.GetTouch(0).Position, Vector2(15, 18));
    EXPECT_EQ(in.GetTouch(0).DeltaPosition, Vector2(5, -2));  // both moves of the frame

    in.QueueTouch(7, TouchAction::Move, Vector2(15, 18));  // no change: still resting
    // The Up brings a position of its own, which the ended touch reports in its final frame.
    in.QueueTouch(3, TouchAction::Up, Vector2(52, 50));
    in.Sample();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Ended}));
    EXPECT_EQ(in.GetTouch(1).Position, Vector2(52, 50));

    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
    EXPECT_EQ(in.GetTouch(0).FingerId, 7);

    in.QueueTouch(99, TouchAction::Move, Vector2(1, 1));  // never went down
    in.QueueTouch(98, TouchAction::Up, Vector2(1, 1));
    in.Sample();
    EXPECT_EQ(in.TouchCount(), 1u);
}

// Press and release arrive before the same Sample. Applied together they would cancel out, so the
// press shows in the first frame and the release in the second.
TEST_F(InputTest, AQuickTapIsSpreadOverTwoFrames) {
    in.QueueTouch(1, TouchAction::Down, Vector2(5, 5));
    in.QueueTouch(1, TouchAction::Up, Vector2(6, 5));
    in.QueueMouseButton(MouseButton::Left, true);
    in.QueueMouseButton(MouseButton::Left, false);
    in.QueueKey(Key::Escape, true);
    in.QueueKey(Key::Escape, false);

    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Began});
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(in.GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));

    // Nothing new was queued: this frame is fed by the releases the first Sample held back.
    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    EXPECT_EQ(in.GetTouch(0).Position, Vector2(6, 5));
    EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));

    in.Sample();
    EXPECT_EQ(in.TouchCount(), 0u);
    EXPECT_FALSE(in.GetMouseButtonUp(MouseButton::Left));

    // A finger that lifts and goes down again in one frame comes back as a new press.
    in.QueueTouch(2, TouchAction::Down, Vector2(0, 0));
    in.Sample();
    // One touch cannot be Ended and Began in the same frame, so the Down waits for the Sample
    // after.
    in.QueueTouch(2, TouchAction::Up, Vector2(0, 0));
    in.QueueTouch(2, TouchAction::Down, Vector2(9, 9));
    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Began});
    EXPECT_EQ(in.GetTouch(0).Position, Vector2(9, 9));
}

TEST_F(InputTest, MouseWheelAndKeys) {
    // Moves overwrite each other, while wheel steps add up: 1 + 2 = 3.
    in.QueueMouseMove(Vector2(100, 40));
    in.QueueMouseMove(Vector2(120, 44));
    in.QueueWheel(Vector2(0, 1));
    in.QueueWheel(Vector2(0, 2));
    in.QueueMouseButton(MouseButton::Right, true);
    in.QueueKey(Key::LeftAlt, true);
    in.Sample();
    EXPECT_EQ(in.MousePosition(), Vector2(120, 44));
    EXPECT_EQ(in.MouseScrollDelta(), Vector2(0, 3));
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(in.GetKey(Key::LeftAlt));
    EXPECT_TRUE(in.GetKeyDown(Key::LeftAlt));

    in.QueueKey(Key::LeftAlt, true);  // key repeat: still held, no second press
    in.Sample();
    // The scroll delta lasts one frame; position and held buttons carry over.
    EXPECT_EQ(in.MouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(in.MousePosition(), Vector2(120, 44));
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(in.GetKey(Key::LeftAlt));
    EXPECT_FALSE(in.GetKeyDown(Key::LeftAlt));

    in.QueueKey(Key::Count, true);  // not a key: ignored
    in.Sample();
}

TEST_F(InputTest, ReleaseAllLiftsEverythingThatIsDown) {
    in.QueueTouch(1, TouchAction::Down, Vector2(5, 5));
    in.QueueMouseButton(MouseButton::Left, true);
    in.QueueKey(Key::LeftAlt, true);
    in.Sample();
    // The release is queued like any event, so it takes effect at the next Sample and is seen for
    // one frame as Ended and Up.
    in.QueueReleaseAll();
    in.Sample();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(in.GetKeyUp(Key::LeftAlt));
    in.Sample();
    EXPECT_EQ(in.TouchCount(), 0u);
    EXPECT_FALSE(in.GetKey(Key::LeftAlt));
}

TEST_F(InputTest, FingersPastTheLimitAreIgnored) {
    for (int id = 0; id < int(Input::MaxTouches) + 3; ++id) in.QueueTouch(id, TouchAction::Down, Vector2(0, 0));
    in.Sample();
    EXPECT_EQ(in.TouchCount(), Input::MaxTouches);
}

TEST_F(InputTest, TheRuntimeSamplesBeforeUpdates) {
    // Starts at 99, so an Update that never ran cannot pass for a real count.
    struct Probe : Component {
        Probe() { _usesUpdate = true; }
        void Update() override { seen = GetRuntime().Input().TouchCount(); }
        size_t seen = 99;
    };
    auto& probe = rt.CreateObject("Probe").AddComponent<Probe>();
    rt.Step(1.0 / 60);
    // Queued between two steps and expected in the Update of the very next one, which holds only
    // if Step samples first.
    rt.Input().QueueTouch(0, TouchAction::Down, Vector2(1, 1));
    rt.Step(1.0 / 60);
    EXPECT_EQ(probe.seen, 1u);
}

TEST_F(InputTest, PointerOverInterfaceUsesTopLeftPixels) {
    rt.GetScreen().SetSize(800, 600);
    GameObject& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<UI::RectTransform>().FillParent();
    canvas.AddComponent<UI::Canvas>();
    GameObject& bar = rt.CreateObject("Bar", nullptr, &canvas.GetTransform());
    auto& r = bar.AddComponent<UI::RectTransform>();
    // Both anchors lie on the top edge and span its width, so the offset of 50 alone gives the bar
    // its height.
    r.AnchorMin = Vector2(0, 0);
    r.AnchorMax = Vector2(1, 0);
    r.OffsetMax = Vector2(0, 50);  // the top 50 pixels
    bar.AddComponent<UI::Image>();

    // y = 10 falls within 0 to 50 and y = 590 does not. With y counted from the bottom the two
    // answers would swap.
    EXPECT_TRUE(in.IsPointerOverUiObject(Vector2(400, 10)));
    EXPECT_FALSE(in.IsPointerOverUiObject(Vector2(400, 590)));
    rt.GetScreen().Reset();
}

}  // namespace
