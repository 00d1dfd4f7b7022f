#pragma once
#include "engine/core/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Runtime;
namespace UI {
class PointerRouter;
}

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

// What the front end saw happen to a finger.
enum class TouchAction : uint8_t { Down, Move, Up };

enum class MouseButton : uint8_t { Left, Right, Middle };

// The keys the game and the front end look at.
enum class Key : uint8_t {
    LeftAlt,
    RightAlt,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Escape,
    F11,
    Enter,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Plus,   // '+' / '=' and the keypad's plus
    Minus,  // '-' and the keypad's minus
    Digit1, // the top row's digits and the keypad's
    Digit2,
    Digit3,
    Digit4,
    Count
};

// One finger on the screen this frame. Positions are pixels from the top-left of the
// screen, y down (the interface's convention; Camera's screen points run from the bottom).
struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position{0.0f};
    Vector2 DeltaPosition{0.0f};  // since the last frame
};

// The frame's input state. The front end (or a test) queues what happened since the last
// frame; Sample(), at the first step of the frame, turns the queue into this frame's state.
// A press and a release that arrive in the same frame are spread over two frames, so the
// press is always seen (a quick tap still has a Began and an Ended frame).
// Steady frames allocate nothing.
class Input {
public:
    static constexpr size_t MaxTouches = 16;  // further fingers are ignored

    explicit Input(Runtime& runtime);
    ~Input();

    // Front end side.
    void QueueTouch(int fingerId, TouchAction action, const Vector2& position);
    void QueueMouseButton(MouseButton button, bool down);
    void QueueMouseMove(const Vector2& position);
    void QueueWheel(const Vector2& delta);  // y > 0 scrolls up (away from the user)
    void QueueKey(Key key, bool down);
    // Lifts every finger, button and key (focus lost: their release events may never come).
    void QueueReleaseAll();

    // Applies the queue: the frame loop calls it at step 1. Then the fingers reach the
    // interface (UI::PointerRouter): buttons, toggles and sliders under them.
    void Sample();

    // Touches, in the order their fingers went down. Ended ones stay for one frame.
    const std::vector<Touch>& Touches() const { return _touches; }
    size_t TouchCount() const { return _touches.size(); }
    const Touch& GetTouch(size_t index) const { return _touches[index]; }

    bool GetMouseButton(MouseButton b) const { return _buttons[Index(b)].Held; }
    bool GetMouseButtonDown(MouseButton b) const { return _buttons[Index(b)].Pressed; }
    bool GetMouseButtonUp(MouseButton b) const { return _buttons[Index(b)].Released; }
    // Pixels from the top-left, y down, like touches.
    Vector2 MousePosition() const { return _mousePosition; }
    // True once the front end has reported where a mouse is: headless runs have none.
    bool HasMouse() const { return _mouseSeen; }
    // The wheel's movement this frame.
    Vector2 MouseScrollDelta() const { return _wheel; }

    bool GetKey(Key k) const { return _keys[Index(k)].Held; }
    bool GetKeyDown(Key k) const { return _keys[Index(k)].Pressed; }
    bool GetKeyUp(Key k) const { return _keys[Index(k)].Released; }

    // True when an interface element of this runtime's canvases lies under the screen point
    // (pixels from the top-left): the world should not take that pointer.
    bool IsPointerOverUiObject(const Vector2& screenPoint) const;
    // True when the touch belongs to the interface: it went down on it, or it is over it now.
    bool IsTouchOnInterface(const Touch& touch) const;
    // How the fingers reach the interface: presses, hover.
    const UI::PointerRouter& Pointers() const { return *_router; }
    UI::PointerRouter& Pointers() { return *_router; }

    // Forgets state and queue (tests).
    void Reset();

private:
    enum class EventKind : uint8_t { Touch, Button, Move, Wheel, Key, ReleaseAll };
    struct Event {
        EventKind Kind;
        TouchAction Action = TouchAction::Down;
        uint8_t Code = 0;  // button or key
        bool Down = false;
        int FingerId = 0;
        Vector2 Value{0.0f};
    };
    struct Switch {
        bool Held = false, Pressed = false, Released = false;
        bool PressedThisSample = false;
    };

    template <typename E>
    static size_t Index(E e) {
        return static_cast<size_t>(e);
    }
    int FindTouch(int fingerId) const;
    bool HasDeferred(const Event& e) const;
    void Apply(const Event& e);
    // False when the change has to wait for the next sample.
    bool ApplyTouch(int fingerId, TouchAction action, const Vector2& position);
    static bool ApplySwitch(Switch& s, bool down);

    Runtime& _runtime;
    std::unique_ptr<UI::PointerRouter> _router;
    std::vector<Event> _queue, _deferred, _applying;
    std::vector<Touch> _touches;
    std::vector<uint8_t> _beganThisSample;  // parallel to _touches
    std::array<Switch, 3> _buttons{};
    std::array<Switch, static_cast<size_t>(Key::Count)> _keys{};
    Vector2 _mousePosition{0.0f};
    bool _mouseSeen = false;
    Vector2 _wheel{0.0f};
};

}  // namespace Engine
