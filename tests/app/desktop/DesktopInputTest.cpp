/*
 * Feeds hand-made SDL events to DesktopInput and reads the result from the engine's Input. Send
 * hands over an event and Frame samples the input, so events sent between two Frame calls show up
 * together in the later one. Presses, touch beginnings and touch endings last for a single sampled
 * frame, which makes the number and place of the Frame calls part of each test.
 */
#include "app/desktop/DesktopInput.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

using App::Desktop::DesktopInput;
using Engine::MouseButton;
using Engine::TouchPhase;

namespace {

// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a touch; the default 0
// stands for a real mouse.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct Fixture {
    // Must be declared before the desktop input, which is constructed with this runtime's Input.
    Engine::Runtime rt;
    DesktopInput desktop{rt.Input()};
    // A high-density window: 2 drawable pixels per window unit, 1600 x 1200 pixels.
    void Send(const SDL_Event& e) { desktop.OnEvent(e, 2.0f, 1600, 1200); }
    Engine::Input& Frame() {
        rt.Input().Sample();
        return rt.Input();
    }
};

}  // namespace

TEST(DesktopInput, TheLeftButtonIsAlsoFingerZeroInDrawablePixels) {
    Fixture f;
    f.Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    auto& in = f.Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
    ASSERT_EQ(in.TouchCount(), 1u);
    EXPECT_EQ(in.GetTouch(0).FingerId, DesktopInput::MouseFingerId);
    EXPECT_EQ(in.GetTouch(0).Phase, TouchPhase::Began);
    // Window position (100, 50) times the density of 2.
    EXPECT_EQ(in.GetTouch(0).Position, Engine::Vector2(200, 100));

    f.Send(Motion(110, 60));
    EXPECT_EQ(f.Frame().GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(in.MousePosition(), Engine::Vector2(220, 120));

    f.Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 60));
    EXPECT_EQ(f.Frame().GetTouch(0).Phase, TouchPhase::Ended);
    // Moving with the button up is no drag.
    f.Send(Motion(300, 300));
    // The ended touch was reported in the frame before and is gone by this one.
    EXPECT_EQ(f.Frame().TouchCount(), 0u);

    // The right button is no touch.
    f.Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    EXPECT_TRUE(f.Frame().GetMouseButton(MouseButton::Right));
    EXPECT_EQ(in.TouchCount(), 0u);
}

TEST(DesktopInput, FingersAreNormalisedAndTheMouseSDLMakesUpFromThemIsDropped) {
    Fixture f;
    f.Send(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f));
    f.Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 300, SDL_TOUCH_MOUSEID));
    f.Send(Motion(210, 300, SDL_TOUCH_MOUSEID));
    auto& in = f.Frame();
    ASSERT_EQ(in.TouchCount(), 1u);
    // SDL's large id is replaced by one from 1 up, leaving 0 to the mouse.
    EXPECT_GE(in.GetTouch(0).FingerId, 1);
    // 0.25 * 1600 = 400 and 0.5 * 1200 = 600; the density of 2 is not applied again.
    EXPECT_EQ(in.GetTouch(0).Position, Engine::Vector2(400, 600));
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));

    // A second finger gets its own id; a lifted finger's slot is free again.
    f.Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    f.Send(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.5f));
    f.Frame();
    // The lifted finger is still listed for the frame in which it ends, next to the new one.
    ASSERT_EQ(in.TouchCount(), 2u);
    EXPECT_NE(in.GetTouch(0).FingerId, in.GetTouch(1).FingerId);
    f.Send(Finger(SDL_FINGERMOTION, 42, 0.1f, 0.1f));  // never went down
    f.Frame();
    // The lifted finger has now gone and the unknown one was ignored, so only the second finger is
    // left.
    EXPECT_EQ(in.TouchCount(), 1u);
}

TEST(DesktopInput, KeysWithoutRepeatsAndFocusLossLetsEverythingGo) {
    Fixture f;
    SDL_Event alt{};
    alt.type = SDL_KEYDOWN;
    alt.key.keysym.scancode = SDL_SCANCODE_LALT;
    f.Send(alt);
    f.Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    auto& in = f.Frame();
    EXPECT_TRUE(in.GetKeyDown(Engine::Key::LeftAlt));
    // SDL sends further key-down events while a key is held, marked as repeats; they must not
    // count as new presses.
    alt.key.repeat = 1;
    f.Send(alt);
    f.Frame();
    EXPECT_FALSE(in.GetKeyDown(Engine::Key::LeftAlt));
    EXPECT_TRUE(in.GetKey(Engine::Key::LeftAlt));

    // No key-up or button-up event is sent here, so the release comes from this call alone.
    f.desktop.ReleaseAll();
    f.Frame();
    EXPECT_FALSE(in.GetKey(Engine::Key::LeftAlt));
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    // A press after focus returns starts a fresh finger 0.
    f.Frame();
    f.Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    f.Frame();
    ASSERT_EQ(in.TouchCount(), 1u);
    // Began, rather than Moved, shows that the earlier press did not linger.
    EXPECT_EQ(in.GetTouch(0).Phase, TouchPhase::Began);
}
