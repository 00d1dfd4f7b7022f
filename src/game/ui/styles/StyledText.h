#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {
class Text;
}

namespace UI::Styles {

class TextStyle;

// Gives a label the font, size, weight and material of its style, on its first frame and
// whenever asked again.
class StyledText : public Engine::Component {
public:
    StyledText(Engine::UI::Text* text, const TextStyle* textStyle) : _text(text), _textStyle(textStyle) {}

    void ApplyStyle();
    const TextStyle* Style() const { return _textStyle; }

protected:
    void Start() override { ApplyStyle(); }

private:
    Engine::UI::Text* _text;
    const TextStyle* _textStyle;
};

}  // namespace UI::Styles
