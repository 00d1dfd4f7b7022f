#pragma once
#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine::UI {

// A pressable control with a press stream (pointer down), a release stream (pointer up,
// wherever it is) and a click stream (released over it), so a hold can be timed between
// press and release. Press and click do not fire while it is not interactable or not shown.
class Button : public Component {
public:
    bool Interactable = true;
    // Drawn as disabled while it still takes clicks: an offer the player cannot afford yet,
    // whose click says why.
    bool Dimmed = false;

    Rx::Observable<Rx::Unit> OnClick() const { return _click.AsObservable(); }
    Rx::Observable<Rx::Unit> OnPress() const { return _press.AsObservable(); }
    Rx::Observable<Rx::Unit> OnRelease() const { return _release.AsObservable(); }

    // Emits a click; false (and nothing emitted) when the button cannot be used.
    bool Click();
    bool Press();
    // A press at a screen point (pixels, origin top-left), kept for whoever asks where.
    bool Press(const Vector2& screenPoint);
    // Ends a press; false when the button was not pressed.
    bool Release();
    // Where the latest press landed; empty for a press without a point (the console's click).
    const std::optional<Vector2>& PressPosition() const { return _pressPosition; }
    bool IsUsable() const { return Interactable && IsActiveAndEnabled(); }
    // Whether anything listens to its press, release or click: a button nobody wired does
    // nothing when pressed.
    bool HasListeners() const { return _click.HasObservers() || _press.HasObservers() || _release.HasObservers(); }

protected:
    // A hidden button lets go: its release still reaches the listeners.
    void OnDisable() override { Release(); }

private:
    Rx::Subject<Rx::Unit> _click;
    Rx::Subject<Rx::Unit> _press;
    Rx::Subject<Rx::Unit> _release;
    std::optional<Vector2> _pressPosition;
    bool _pressed = false;
};

}  // namespace Engine::UI
