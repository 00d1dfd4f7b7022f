#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

// A pressable control with a press stream (pointer down) and a click stream (released
// over it). Neither fires while it is not interactable or not shown.
class Button : public Component {
public:
    bool Interactable = true;

    Rx::Observable<Rx::Unit> OnClick() const { return _click.AsObservable(); }
    Rx::Observable<Rx::Unit> OnPress() const { return _press.AsObservable(); }
    // The pointer that pressed it let go (over it or not). Fires whatever the button's state,
    // so that a hold begun on it always ends.
    Rx::Observable<Rx::Unit> OnRelease() const { return _release.AsObservable(); }

    // Emits a click; false (and nothing emitted) when the button cannot be used.
    bool Click();
    bool Press();
    void Release() { _release.OnNext(Rx::Unit{}); }
    bool IsUsable() const { return Interactable && IsActiveAndEnabled(); }

private:
    Rx::Subject<Rx::Unit> _click;
    Rx::Subject<Rx::Unit> _press;
    Rx::Subject<Rx::Unit> _release;
};

}  // namespace Engine::UI
