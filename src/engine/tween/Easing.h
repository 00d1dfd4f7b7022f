#pragma once

namespace Engine {

// Shapes a tween's progress. Back curves overshoot: OutBack passes the end value and
// settles back, InBack first pulls away from it.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InOutSine,
};

class Easing {
public:
    // `t` in [0, 1]; every ease maps 0 to 0 and 1 to 1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
