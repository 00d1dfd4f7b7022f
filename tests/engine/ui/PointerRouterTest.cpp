/*
 * Feeds touches and mouse moves into the input queue, steps the runtime and checks which control
 * gets the press, hover, click or drag. Finger and Press queue an event and run a frame for it, so
 * the state a test reads is the one left by that frame. Clicks and presses are counted by
 * subscriptions made in SetUp, while hover, hold and capture are read from the router. Several
 * tests also check whether a touch counts as the interface's or the level's, which depends on
 * where it began and where it is now.
 */
#include "UiTestSupport.h"

#include "engine/input/Input.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace UiTest;

namespace {

// Buttons A (100..300) and B (400..600) in a row at y 100..200, a toggle and a slider
// below them, on an 800 x 600 screen at 96 dpi (a click slop of 7.68 pixels).
class PointerRouterTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& canvas = MakeCanvas(rt);
        a = &Box(canvas, "A", Vector2(100, 100), Vector2(200, 100)).AddComponent<Button>();
        b = &Box(canvas, "B", Vector2(400, 100), Vector2(200, 100)).AddComponent<Button>();
        toggle = &Box(canvas, "Toggle", Vector2(100, 300), Vector2(100, 50)).AddComponent<Toggle>();
        slider = &Box(canvas, "Slider", Vector2(300, 300), Vector2(400, 50)).AddComponent<Slider>();
        // The subscription is tied to the button's object, so it ends with the object whose clicks
        // it counts.
        a->OnClick().Subscribe([this](const Rx::Unit&) { ++aClicks; }).AddTo(a->GetGameObject().Disposables());
        a->OnPress().Subscribe([this](const Rx::Unit&) { ++aPresses; }).AddTo(a->GetGameObject().Disposables());
        b->OnClick().Subscribe([this](const Rx::Unit&) { ++bClicks; }).AddTo(b->GetGameObject().Disposables());
    }
    void Finger(TouchAction action, Vector2 at, int id = 0) {
        rt.Input().QueueTouch(id, action, at);
        // Queued input has no effect until a step handles it. One event per frame also keeps a
        // press and its release in separate frames.
        rt.Step(1.0 / 60);
    }
    // Down at `from`, moved to `to` in one step, up there.
    void Press(Vector2 from, Vector2 to) {
        Finger(TouchAction::Down, from);
        // A still press sends no Move at all, so it is a plain down and up.
        if (to != from) Finger(TouchAction::Move, to);
        Finger(TouchAction::Up, to);
    }
    const PointerRouter& Router() { return rt.Input().Pointers(); }

    Button *a, *b;
    Toggle* toggle;
    Slider* slider;
    int aClicks = 0, aPresses = 0, bClicks = 0;
};

}  // namespace

TEST_F(PointerRouterTest, AClickIsAPressAndReleaseOnTheSameControlWithinTheSlop) {
    struct Case {
        const char* name;
        Vector2 from, to;
        int aClicks, bClicks;
    };
    // The second case travels (6, 2), about 6.3 pixels, which is under 7.68. The third travels 30
    // and is refused although it ends on A. The fourth runs from A's right edge into B, and
    // neither button may claim it.
    for (const Case& c : {Case{"still", {150, 150}, {150, 150}, 1, 0},
                          Case{"within the slop", {150, 150}, {156, 152}, 1, 0},
                          Case{"moved too far on the same button", {150, 150}, {180, 150}, 0, 0},
                          Case{"released on another button", {290, 150}, {410, 150}, 0, 0},
                          Case{"pressed off every control", {50, 50}, {150, 150}, 0, 0}}) {
        // The buttons and counters live through all the cases, so the counts start again from zero
        // each time.
        aClicks = bClicks = 0;
        Press(c.from, c.to);
        EXPECT_EQ(aClicks, c.aClicks) << c.name;
        EXPECT_EQ(bClicks, c.bClicks) << c.name;
    }
    // The press stream fires on the way down, before the click.
    aPresses = aClicks = 0;
    Finger(TouchAction::Down, Vector2(150, 150));
    EXPECT_EQ(aPresses, 1);
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(Router().HeldDown(0), &a->GetGameObject());
    Finger(TouchAction::Up, Vector2(150, 150));
    EXPECT_EQ(aClicks, 1);
}

TEST_F(PointerRouterTest, AGreyedButtonNeitherClicksNorHoversButKeepsThePressFromTheLevel) {
    a->Interactable = false;
    // The move is only queued here. The step inside Finger handles it together with the touch, so
    // hover and press are tried in the same frame.
    rt.Input().QueueMouseMove(Vector2(150, 150));
    Finger(TouchAction::Down, Vector2(150, 150));
    EXPECT_EQ(Router().Hovered(), nullptr);
    // The greyed button does not react, but it still takes the press, so a tap on it does not fall
    // through to the level behind.
    EXPECT_TRUE(Router().Captured(0));
    Finger(TouchAction::Up, Vector2(150, 150));
    EXPECT_EQ(aPresses + aClicks, 0);

    a->Interactable = true;
    rt.Input().QueueMouseMove(Vector2(150, 150));
    rt.Step(1.0 / 60);
    EXPECT_EQ(Router().Hovered(), &a->GetGameObject());
    rt.Input().QueueMouseMove(Vector2(50, 50));
    rt.Step(1.0 / 60);
    EXPECT_EQ(Router().Hovered(), nullptr);
}

TEST_F(PointerRouterTest, APressThatStartsOnTheInterfaceStaysItsOwnAndOneOnTheLevelNeverPresses) {
    Finger(TouchAction::Down, Vector2(150, 150));
    Finger(TouchAction::Move, Vector2(750, 550));  // off the interface now
    ASSERT_EQ(rt.Input().TouchCount(), 1u);
    // Nothing lies at (750, 550), so only the place where the press began can make this touch the
    // interface's.
    EXPECT_TRUE(rt.Input().IsTouchOnInterface(rt.Input().GetTouch(0)));
    Finger(TouchAction::Up, Vector2(750, 550));
    EXPECT_TRUE(Router().Captured(0)) << "through the press's last frame";
    // Capture outlasts the release by design of the frame: code reading input in the release frame
    // still sees an interface press, and the next step clears it.
    rt.Step(1.0 / 60);
    EXPECT_FALSE(Router().Captured(0));

    // Down on the level, up on a button: the level's press, no click.
    Finger(TouchAction::Down, Vector2(750, 550));
    // The canvas covers the whole screen but has nothing to hit here, so the touch belongs to the
    // level.
    EXPECT_FALSE(rt.Input().IsTouchOnInterface(rt.Input().GetTouch(0)));
    Finger(TouchAction::Move, Vector2(150, 150));
    EXPECT_TRUE(rt.Input().IsTouchOnInterface(rt.Input().GetTouch(0))) << "over the interface now";
    Finger(TouchAction::Up, Vector2(150, 150));
    EXPECT_EQ(aClicks, 0);
}

TEST_F(PointerRouterTest, TogglesFlipOnReleaseAndSlidersFollowTheDrag) {
    Press(Vector2(150, 325), Vector2(150, 325));
    EXPECT_TRUE(toggle->IsOn());
    // The toggle spans x 100..200, so 190 is still inside it. The 40 pixels of travel are beyond
    // the slop, and that alone stops the flip.
    Press(Vector2(150, 325), Vector2(190, 325));  // dragged off: no flip
    EXPECT_TRUE(toggle->IsOn());

    // The slider spans x 300..700, so the value is (x - 300) / 400: 400 gives 0.25 and 600 gives
    // 0.75.
    Finger(TouchAction::Down, Vector2(400, 325));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    Finger(TouchAction::Move, Vector2(600, 500));  // off the slider, still its drag
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    // The release also updates the value. 900 would give 1.5, which is clamped to 1.
    Finger(TouchAction::Up, Vector2(900, 500));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
}

TEST_F(PointerRouterTest, TwoFingersPressTwoButtonsAndAHeldFrameAllocatesNothing) {
    Finger(TouchAction::Down, Vector2(150, 150), 1);
    Finger(TouchAction::Down, Vector2(450, 150), 2);
    // The mouse enters B before counting starts, so the frames inside the guard only continue a
    // hover and two holds.
    rt.Input().QueueMouseMove(Vector2(450, 150));
    rt.Step(1.0 / 60);
    {
        Testing::AllocationGuard guard;
        for (int i = 0; i < 5; ++i) {
            // x runs from 451 to 455, all within B, so the pointer moves every frame without
            // changing what it hovers.
            rt.Input().QueueMouseMove(Vector2(451 + float(i), 150));
            rt.Step(1.0 / 60);
        }
        EXPECT_EQ(guard.Count(), 0u);
    }
    // Lifted in the opposite order from the presses. Each id must keep its own held button for
    // both clicks to arrive.
    Finger(TouchAction::Up, Vector2(450, 150), 2);
    Finger(TouchAction::Up, Vector2(150, 150), 1);
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
}
