#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

// Where one link of a label was drawn: `<link="id">...</link>` in the text.
struct LinkRegion {
    std::string Id;
    Vector2 Min{0.0f};  // screen pixels, origin top-left
    Vector2 Max{0.0f};
};

// A text label: plain data that the front end paints. Value may hold rich-text colour tags,
// inline icon tokens and link regions. Alpha multiplies the colour's own alpha, so fades
// leave the colour alone.
class Text : public Component {
public:
    std::string Value;
    Engine::Color TextColor{1, 1, 1, 1};
    float Alpha = 1;
    // The look: 0 writes the label as large as its box allows; a size is the most it grows to
    // (canvas units), and it still shrinks to fit. Bold makes every letter bold; Font and
    // Material name what the front end draws with (empty: its own face, no effect).
    float FontSize = 0;
    bool Bold = false;
    std::string Font;
    std::string Material;

    // Written by whoever lays the text out (the front end, each time it draws the label);
    // empty where nothing draws it. A link that wraps has one region per line.
    mutable std::vector<LinkRegion> LinkRegions;

    float EffectiveAlpha() const { return TextColor.A * Alpha; }

    // The id of the link drawn under `screenPoint`, or empty.
    std::string_view FindLinkAt(const Vector2& screenPoint) const {
        for (const LinkRegion& r : LinkRegions)
            if (screenPoint.x >= r.Min.x && screenPoint.x <= r.Max.x && screenPoint.y >= r.Min.y && screenPoint.y <= r.Max.y)
                return r.Id;
        return {};
    }
};

}  // namespace Engine::UI
