/*
 * Copies the style's normal sprite and tint to the image; switching to a null style leaves the
 * last picture showing.
 */
#include "game/ui/styles/ColoredButton.h"

#include "engine/ui/Image.h"
#include "game/ui/styles/ColoredButtonStyle.h"

namespace UI::Styles {

void ColoredButton::ApplyStyle() {
    if (!_buttonStyle || !_buttonImage) return;
    _buttonImage->SpriteId = _buttonStyle->NormalSprite;
    _buttonImage->Color = _buttonStyle->Tint;
}

void ColoredButton::ApplyStyle(const ColoredButtonStyle* style) {
    _buttonStyle = style;
    ApplyStyle();
}

}  // namespace UI::Styles
