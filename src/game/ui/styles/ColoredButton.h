#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI

namespace UI::Styles {

class ColoredButtonStyle;

// Gives a button the picture of its style; the settings window swaps styles to show a
// switch on or off.
class ColoredButton : public Engine::Component {
public:
    ColoredButton(Engine::UI::Button* button, Engine::UI::Image* buttonImage, const ColoredButtonStyle* buttonStyle)
        : _button(button), _buttonImage(buttonImage), _buttonStyle(buttonStyle) {}

    void ApplyStyle();
    void ApplyStyle(const ColoredButtonStyle* style);
    const ColoredButtonStyle* Style() const { return _buttonStyle; }
    Engine::UI::Button* GetButton() const { return _button; }

protected:
    void Start() override { ApplyStyle(); }

private:
    Engine::UI::Button* _button;
    Engine::UI::Image* _buttonImage;
    const ColoredButtonStyle* _buttonStyle;
};

}  // namespace UI::Styles
