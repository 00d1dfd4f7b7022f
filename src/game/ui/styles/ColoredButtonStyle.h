#pragma once
#include "engine/core/Color.h"
#include "engine/scene/DataAsset.h"

#include <string>

namespace UI::Styles {

// A button's look: its picture and the pictures of its states. Our sprites are shapes
// drawn in a colour, so the style carries that colour too.
class ColoredButtonStyle : public Engine::DataAsset {
public:
    struct SpriteStates {
        std::string Highlighted;
        std::string Pressed;
        std::string Selected;
        std::string Disabled;
    };

    std::string NormalSprite;
    SpriteStates SpriteState;
    Engine::Color Tint{1, 1, 1, 1};
};

}  // namespace UI::Styles
