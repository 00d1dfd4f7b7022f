#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {

// A text label: plain data that the front end paints. Value may hold rich-text colour tags
// and inline icon tokens. Alpha multiplies the colour's own alpha, so fades leave the
// colour alone.
class Text : public Component {
public:
    std::string Value;
    Engine::Color TextColor{1, 1, 1, 1};
    float Alpha = 1;

    float EffectiveAlpha() const { return TextColor.A * Alpha; }
};

}  // namespace Engine::UI
