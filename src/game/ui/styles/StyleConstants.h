#pragma once
#include "engine/core/Color.h"

namespace UI::Styles {

// The interface's named colours; every alpha is 1.
struct StyleConstants {
    static constexpr Engine::Color InactiveTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    // #F8E389: prices the player can afford.
    static constexpr Engine::Color PriceActiveTextColor{0.972549f, 0.8901961f, 0.5372549f, 1.0f};
    // #6AA7DB: experience bars.
    static constexpr Engine::Color XpBarColor{0.41568628f, 0.654902f, 0.85882354f, 1.0f};
    // #71BC50: full bars and everything marked completed.
    static constexpr Engine::Color FullXpBarColor{0.44313726f, 0.7372549f, 0.3137255f, 1.0f};
    // #71BC50: positive changes.
    static constexpr Engine::Color PositiveColor{0.44313726f, 0.7372549f, 0.3137255f, 1.0f};
};

}  // namespace UI::Styles
