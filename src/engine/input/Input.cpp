/*
 * Collects input events as they arrive and turns them, once per Sample, into the touches, buttons,
 * keys, mouse position and wheel that the getters report. The Queue functions only append; Sample
 * clears the last frame's edges, replays waiting events through Apply, then hands the result to
 * the pointer router. An event that would hide an earlier one of the same finger, button or key
 * goes to the deferred list and is replayed first next time.
 */
#include "engine/input/Input.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerRouter.h"

namespace Engine {
namespace {
// Clearing a vector keeps its capacity, so the event lists allocate again only when one outgrows
// this.
constexpr size_t QueueReserve = 64;
}

Input::Input(Runtime& runtime) : _runtime(runtime), _router(std::make_unique<UI::PointerRouter>(runtime)) {
    _queue.reserve(QueueReserve);
    _deferred.reserve(QueueReserve);
    _applying.reserve(QueueReserve);
    _touches.reserve(MaxTouches);
    _beganThisSample.reserve(MaxTouches);
}

// Defined here because the header only forward-declares PointerRouter, and unique_ptr needs the
// complete type to delete it.
Input::~Input() = default;

void Input::QueueTouch(int fingerId, TouchAction action, const Vector2& position) {
    Event e{EventKind::Touch};
    e.Action = action;
    e.FingerId = fingerId;
    e.Value = position;
    _queue.push_back(e);
}

void Input::QueueMouseButton(MouseButton button, bool down) {
    Event e{EventKind::Button};
    e.Code = uint8_t(Index(button));
    e.Down = down;
    _queue.push_back(e);
}

void Input::QueueMouseMove(const Vector2& position) {
    Event e{EventKind::Move};
    e.Value = position;
    _queue.push_back(e);
}

void Input::QueueWheel(const Vector2& delta) {
    Event e{EventKind::Wheel};
    e.Value = delta;
    _queue.push_back(e);
}

void Input::QueueKey(Key key, bool down) {
    // Count is the size of _keys, so as an index it would lie one past the end.
    if (key == Key::Count) return;
    Event e{EventKind::Key};
    e.Code = uint8_t(Index(key));
    e.Down = down;
    _queue.push_back(e);
}

void Input::QueueReleaseAll() { _queue.push_back(Event{EventKind::ReleaseAll}); }

int Input::FindTouch(int fingerId) const {
    for (size_t i = 0; i < _touches.size(); ++i)
        if (_touches[i].FingerId == fingerId) return int(i);
    return -1;
}

// Keeps the order per finger, button or key. With down, up, down of one key in a sample, the up is
// deferred; without this check the second down would find the key still held and be lost. Moves
// and wheel events never wait.
bool Input::HasDeferred(const Event& e) const {
    for (const Event& d : _deferred) {
        if (d.Kind != e.Kind) continue;
        if (e.Kind == EventKind::Touch && d.FingerId == e.FingerId) return true;
        if ((e.Kind == EventKind::Button || e.Kind == EventKind::Key) && d.Code == e.Code) return true;
    }
    return false;
}

bool Input::ApplySwitch(Switch& s, bool down) {
    if (down) {
        // A repeated down of a held switch is consumed without a second Pressed.
        if (s.Held) return true;
        if (s.Released) return false;  // released earlier in this sample: press again next frame
        s.Held = s.Pressed = s.PressedThisSample = true;
        return true;
    }
    if (!s.Held) return true;
    if (s.PressedThisSample) return false;
    s.Held = false;
    s.Released = true;
    return true;
}

bool Input::ApplyTouch(int fingerId, TouchAction action, const Vector2& position) {
    const int i = FindTouch(fingerId);
    if (i < 0) {
        // Moves and ups of an unknown finger are dropped. Ended touches still count towards the
        // limit until the next Sample.
        if (action != TouchAction::Down || _touches.size() >= MaxTouches) return true;
        _touches.push_back(Touch{fingerId, TouchPhase::Began, position, Vector2(0.0f)});
        _beganThisSample.push_back(1);
        return true;
    }
    Touch& t = _touches[size_t(i)];
    if (t.Phase == TouchPhase::Ended) return action != TouchAction::Down;  // a new press waits a frame
    if (action == TouchAction::Up) {
        if (_beganThisSample[size_t(i)]) return false;
        t.DeltaPosition += position - t.Position;
        t.Position = position;
        t.Phase = TouchPhase::Ended;
        return true;
    }
    // A move, or a repeated down of a finger already on the screen.
    if (position != t.Position) {
        // Deltas add up over a sample: x going 10, 14, 20 gives 4 + 6 = 10.
        t.DeltaPosition += position - t.Position;
        t.Position = position;
        // Began outlasts moves in the same sample, so the press stays visible.
        if (t.Phase != TouchPhase::Began) t.Phase = TouchPhase::Moved;
    }
    return true;
}

void Input::Apply(const Event& e) {
    switch (e.Kind) {
    case EventKind::Touch:
        if (HasDeferred(e) || !ApplyTouch(e.FingerId, e.Action, e.Value)) _deferred.push_back(e);
        break;
    case EventKind::Button:
        if (HasDeferred(e) || !ApplySwitch(_buttons[e.Code], e.Down)) _deferred.push_back(e);
        break;
    case EventKind::Key:
        if (HasDeferred(e) || !ApplySwitch(_keys[e.Code], e.Down)) _deferred.push_back(e);
        break;
    case EventKind::Move:
        _mousePosition = e.Value;
        _mouseSeen = true;
        break;
    case EventKind::Wheel:
        _wheel += e.Value;
        break;
    case EventKind::ReleaseAll: {
        // Releases go through Apply, so a press made in this sample still gets its frame. Touches
        // only change phase here, which keeps the indices valid.
        for (size_t i = 0; i < _touches.size(); ++i) {
            Event up{EventKind::Touch};
            up.Action = TouchAction::Up;
            up.FingerId = _touches[i].FingerId;
            up.Value = _touches[i].Position;
            Apply(up);
        }
        for (size_t b = 0; b < _buttons.size(); ++b) {
            Event up{EventKind::Button};
            // Down defaults to false, making this a release; a button not held ignores it.
            up.Code = uint8_t(b);
            Apply(up);
        }
        for (size_t k = 0; k < _keys.size(); ++k) {
            Event up{EventKind::Key};
            up.Code = uint8_t(k);
            Apply(up);
        }
        break;
    }
    }
}

void Input::Sample() {
    // Last frame's ended fingers leave; the rest rest until an event says otherwise.
    size_t kept = 0;
    for (size_t i = 0; i < _touches.size(); ++i) {
        if (_touches[i].Phase == TouchPhase::Ended) continue;
        _touches[kept] = _touches[i];
        _touches[kept].Phase = TouchPhase::Stationary;
        _touches[kept].DeltaPosition = Vector2(0.0f);
        ++kept;
    }
    _touches.resize(kept);
    _beganThisSample.assign(kept, 0);
    for (auto& s : _buttons) s.Pressed = s.Released = s.PressedThisSample = false;
    for (auto& s : _keys) s.Pressed = s.Released = s.PressedThisSample = false;
    _wheel = Vector2(0.0f);

    // Older (deferred) events first, then this frame's, in arrival order.
    _applying.clear();
    _applying.insert(_applying.end(), _deferred.begin(), _deferred.end());
    _applying.insert(_applying.end(), _queue.begin(), _queue.end());
    // Must be emptied before the replay: Apply refills it, and HasDeferred would otherwise match
    // the old events against themselves and defer them forever.
    _deferred.clear();
    _queue.clear();
    for (const Event& e : _applying) Apply(e);
    _router->Route(*this);
}

bool Input::IsPointerOverUiObject(const Vector2& screenPoint) const {
    return UI::EventSystem::RaycastAt(_runtime, screenPoint).OverInterface();
}

bool Input::IsTouchOnInterface(const Touch& touch) const {
    return _router->Captured(touch.FingerId) || IsPointerOverUiObject(touch.Position);
}

void Input::Reset() {
    _router->Reset();
    _queue.clear();
    _deferred.clear();
    _applying.clear();
    _touches.clear();
    _beganThisSample.clear();
    // Held buttons vanish without a Released frame, and a release arriving later is ignored.
    _buttons = {};
    _keys = {};
    _mousePosition = Vector2(0.0f);
    _mouseSeen = false;
    _wheel = Vector2(0.0f);
}

}  // namespace Engine
