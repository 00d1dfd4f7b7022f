/*
 * Constrains the value both when it is stored and when it is read, so a changed range applies
 * without a new SetValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Constrain(float value) const {
    float lo = std::min(Min, Max), hi = std::max(Min, Max);
    value = std::clamp(value, lo, hi);
    // Rounding can leave the range: with 0 to 2.6, 2.6 rounds to 3 and is clamped back.
    if (WholeNumbers) value = std::clamp(std::round(value), lo, hi);
    return value;
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) return;
    float before = Value();
    _value = Constrain(value);
    if (_value != before) _valueChanged.OnNext(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!std::isnan(value)) _value = Constrain(value);
}

float Slider::NormalizedValue() const {
    if (Max == Min) return 0;
    // Also holds for a reversed range: Min 10, Max 0 and value 8 give -2 / -10 = 0.2.
    return (Value() - Min) / (Max - Min);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(Min + (Max - Min) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace Engine::UI
