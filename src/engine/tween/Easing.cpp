/*
 * Maps linear progress to eased progress with one closed formula per Ease and no state. The InOut
 * shapes built from powers play the In curve at half size up to 0.5 and its mirror image
 * afterwards.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float BackOvershoot = 1.70158f;
constexpr float Pi = 3.14159265358979f;
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    // Same as 1 - (1 - t)^2, so 0.5 gives 0.75.
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 1 - t;
        return 1 - 4 * u * u * u;
    }
    case Ease::InBack: return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((BackOvershoot + 1) * u + BackOvershoot);
    }
    case Ease::InOutBack: {
        // Both halves share s, and it cancels at the middle: each gives 0.5 at t = 0.5, so the
        // curve has no jump there.
        constexpr float s = BackOvershoot * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return 0.5f * u * u * ((s + 1) * u - s);
        }
        float u = 2 * t - 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InOutSine: return 0.5f * (1 - std::cos(Pi * t));
    }
    return t;
}

}  // namespace Engine
