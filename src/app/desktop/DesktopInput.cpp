/*
 * Translates SDL events into calls on the engine's input queue. OnEvent sorts them by type, using
 * KeyOf for keys and FingerSlot to give SDL's finger ids small, stable numbers. The state kept
 * between events is whether the left button is down and which finger holds which slot. ReleaseAll
 * clears both together with the queue's held input, so later moves and releases of forgotten
 * fingers are ignored until a new press.
 */
#include "app/desktop/DesktopInput.h"

#include <SDL.h>

namespace App::Desktop {

// Scancodes name physical positions, so W, A, S and D stay in the same place on other keyboard
// layouts. Keypad and main keys share one engine key; an unlisted key gives nothing, and OnEvent
// drops it.
std::optional<Engine::Key> DesktopInput::KeyOf(int sdlScancode) {
    using Engine::Key;
    switch (sdlScancode) {
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS: return Key::Plus;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS: return Key::Minus;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return Key::Digit1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return Key::Digit2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return Key::Digit3;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4: return Key::Digit4;
        default: return std::nullopt;
    }
}

// Finds the slot of a finger, searching the used ones first so that a known finger keeps its slot.
// With `create` an unknown finger takes the first free slot; -1 means unknown or all slots taken.
int DesktopInput::FingerSlot(int64_t sdlFinger, bool create) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingerUsed[i] && _fingers[i] == sdlFinger) return int(i);
    if (!create) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingerUsed[i]) {
            _fingerUsed[i] = true;
            _fingers[i] = sdlFinger;
            return int(i);
        }
    return -1;
}

void DesktopInput::OnEvent(const SDL_Event& e, float pixelScale, int pixelWidth, int pixelHeight) {
    using Engine::TouchAction;
    using Engine::Vector2;
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 p(float(e.motion.x) * pixelScale, float(e.motion.y) * pixelScale);
            _input.QueueMouseMove(p);
            // A plain hover moves the mouse but is no touch; a drag needs the button held.
            if (_leftDown) _input.QueueTouch(MouseFingerId, TouchAction::Move, p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p(float(e.button.x) * pixelScale, float(e.button.y) * pixelScale);
            // Queued before the button, so the press is handled at the place where it happened.
            _input.QueueMouseMove(p);
            switch (e.button.button) {
                case SDL_BUTTON_LEFT:
                    _input.QueueMouseButton(Engine::MouseButton::Left, down);
                    // Touches are queued on a change alone. After ReleaseAll the button's late
                    // release finds _leftDown false and sends no second Up.
                    if (down != _leftDown) _input.QueueTouch(MouseFingerId, down ? TouchAction::Down : TouchAction::Up, p);
                    _leftDown = down;
                    break;
                case SDL_BUTTON_RIGHT: _input.QueueMouseButton(Engine::MouseButton::Right, down); break;
                case SDL_BUTTON_MIDDLE: _input.QueueMouseButton(Engine::MouseButton::Middle, down); break;
                default: break;
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL reports flipped scrolling with reversed signs, so a y of 2 becomes -2 here.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _input.QueueWheel(Vector2(float(e.wheel.x), float(e.wheel.y)) * sign);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL repeat the down event; just the first press counts.
            if (e.key.repeat) return;
            if (auto key = KeyOf(e.key.keysym.scancode)) _input.QueueKey(*key, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            // For example, 0.5 across a width of 1920 is pixel 960.
            Vector2 p(e.tfinger.x * float(pixelWidth), e.tfinger.y * float(pixelHeight));
            TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                 : e.type == SDL_FINGERUP ? TouchAction::Up
                                                          : TouchAction::Move;
            _input.QueueTouch(slot + 1, action, p);
            // Freed after the Up is queued, so the next finger can reuse the slot and its id.
            if (action == TouchAction::Up) _fingerUsed[size_t(slot)] = false;
            return;
        }
        default: return;
    }
}

void DesktopInput::ReleaseAll() {
    _input.QueueReleaseAll();
    _leftDown = false;
    _fingerUsed.fill(false);
}

}  // namespace App::Desktop
