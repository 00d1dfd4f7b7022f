#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

enum class GradientDirection {
    Vertical,    // StartColor at the top, EndColor at the bottom
    Horizontal,  // StartColor at the left, EndColor at the right
    VerticalBottomUp,  // StartColor at the bottom, EndColor at the top
};

// A two-colour blend over the element's rectangle.
class Gradient : public Component {
public:
    Engine::Color StartColor{1, 1, 1, 1};
    Engine::Color EndColor{0, 0, 0, 1};
    GradientDirection Direction = GradientDirection::Vertical;

    // The colour at `t` along the direction, t clamped to 0..1.
    Engine::Color Evaluate(float t) const {
        t = t >= 0 ? (t <= 1 ? t : 1.0f) : 0.0f;
        return {StartColor.R + (EndColor.R - StartColor.R) * t, StartColor.G + (EndColor.G - StartColor.G) * t,
                StartColor.B + (EndColor.B - StartColor.B) * t, StartColor.A + (EndColor.A - StartColor.A) * t};
    }
};

}  // namespace Engine::UI
