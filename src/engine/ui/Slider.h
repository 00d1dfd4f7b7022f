#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

// A value between Min and Max (either may be the larger), optionally whole numbers only.
// The value always reads clamped to the current range, also after the range changed.
class Slider : public Component {
public:
    float Min = 0;
    float Max = 1;
    bool WholeNumbers = false;
    bool Interactable = true;

    float Value() const { return Constrain(_value); }
    // Clamps (and rounds); publishes the new value when it changed. Not-a-number is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    // 0 at Min, 1 at Max (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool IsUsable() const { return Interactable && IsActiveAndEnabled(); }
    Rx::Observable<float> ValueChanged() const { return _valueChanged.AsObservable(); }

private:
    float Constrain(float value) const;

    float _value = 0;
    Rx::Subject<float> _valueChanged;
};

}  // namespace Engine::UI
