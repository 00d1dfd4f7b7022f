#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>
#include <string>

namespace Engine::UI {

// A display that floats in the level: anchored at its object's world position and drawn, as
// the main camera sees it, below every canvas. Plain data like the other widgets; the front end
// sizes it by distance and keeps the labels of several from covering one another, the higher
// Priority first. A subclass fills Face in Refresh, which the front end calls before it reads.
class WorldWidget : public Component {
public:
    // How the parts are laid out.
    enum class Style {
        // Title over a bar that is green when full and red when nearly empty; Text on the bar.
        Meter,
        // Text in a pill after the Symbol; the Under bar beneath while shown.
        Counter,
        // Title over a row of a pill (Text), a bar in Fill (with a Marker over its end) and
        // the shown Icons; the Under bar beneath while shown.
        Badge,
        // A ring of Radius on the ground round the anchor. Not a label: it never gives way.
        Ring,
    };
    struct Bar {
        bool Shown = false;
        float Value = 0;  // 0..1
        std::string Text;
    };
    struct Icon {
        std::string Sprite;
        bool Shown = false;
    };
    static constexpr size_t MaxIcons = 2;
    // Where the level's floating texts (a Text under no canvas) stand among the priorities.
    static constexpr int FloatingTextPriority = 3;

    struct Content {
        bool Visible = false;
        int Priority = 0;
        std::string Title;
        std::string Text;
        float Value = 0;  // 0..1
        Color Fill{};
        bool Marker = false;
        std::string Symbol;
        std::array<Icon, MaxIcons> Icons;
        Bar Under;
        float Radius = 0;  // world units
        // Where it stands, when not at its object.
        std::optional<Vector3> At;
    };

    explicit WorldWidget(Style style, int priority = 0) : _style(style) { Face.Priority = priority; }

    Style Look() const { return _style; }
    // Brings Face up to date with what it shows; the default has nothing to follow.
    virtual void Refresh() {}

    Content Face;

private:
    Style _style;
};

}  // namespace Engine::UI
