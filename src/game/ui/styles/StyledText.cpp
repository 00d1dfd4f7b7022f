#include "game/ui/styles/StyledText.h"

#include "engine/ui/Text.h"
#include "game/ui/styles/TextStyle.h"

namespace UI::Styles {

void StyledText::ApplyStyle() {
    if (!_textStyle || !_text) return;
    _text->Font = _textStyle->Font;
    _text->FontSize = float(_textStyle->FontSize);  // the size, and the most it grows to
    _text->Bold = _textStyle->Bold;
    if (!_textStyle->Material.empty()) _text->Material = _textStyle->Material;
}

}  // namespace UI::Styles
