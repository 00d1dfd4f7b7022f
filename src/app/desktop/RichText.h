#pragma once
#include "app/desktop/SpriteShapes.h"
#include "engine/core/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace App::Desktop {

// One piece of a parsed label: a run of plain text in one style, an inline icon, or a line
// break. Text views the parsed source, so the source must outlive the spans.
struct TextSpan {
    enum class Kind { Text, Icon, LineBreak };
    Kind Type = Kind::Text;
    std::string_view Text;
    SpriteLook Icon;
    Engine::Color Color;
    bool Bold = false;
    std::string_view Link;  // the id of the link the text belongs to, or empty
};

// The label markup the game writes: "<color=#RRGGBB>..</color>" (or #RRGGBBAA), "<b>..</b>",
// inline icons "<sprite name=coin>", links "<link="id">..</link>" (not nested; drawn in
// LinkColor and underlined, their regions written back to the label), and '\n' line
// breaks. Anything that is not one of these well-formed tags, including a closing tag with nothing open, shows as the text it is. An
// unclosed tag runs to the end of the label.
class RichText {
public:
    // Colour tags nested deeper than this are ignored (their text keeps the colour of the
    // deepest level kept); their closing tags still pair up.
    static constexpr int MaxColorDepth = 16;
    static constexpr Engine::Color LinkColor{0.55f, 0.80f, 1.0f, 1.0f};

    // Replaces `out` with the spans of `source`; `base` is the colour outside any tag. Reuses
    // out's storage, so a warm buffer parses without allocating.
    static void Parse(std::string_view source, const Engine::Color& base, std::vector<TextSpan>& out);

    // "#RRGGBB" or "#RRGGBBAA", optionally in double quotes; nothing for anything else.
    static std::optional<Engine::Color> ParseColor(std::string_view value);
};

}  // namespace App::Desktop
