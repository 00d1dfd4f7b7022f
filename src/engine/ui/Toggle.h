#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

// An on/off control. Setting the state publishes it when it changed.
class Toggle : public Component {
public:
    bool Interactable = true;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    // What a press on the control does: flips the state when interactable and shown.
    bool Press();

    Rx::Observable<bool> ValueChanged() const { return _valueChanged.AsObservable(); }

private:
    bool _isOn = false;
    Rx::Subject<bool> _valueChanged;
};

}  // namespace Engine::UI
