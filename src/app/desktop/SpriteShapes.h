#pragma once
#include "engine/core/Color.h"
#include "engine/ui/SpriteAtlas.h"

#include <imgui.h>

#include <string_view>

namespace App::Desktop {

// A sprite id names an icon of the atlas the content ships, or else one of a few shapes
// drawn in code (the shapes also stand in for the icons while no atlas is loaded).
enum class SpriteShape { None, Coin, Gem, Plus, Lock, Star, Arrow, Axe, Logs, Frame, Atlas, Unknown };

struct SpriteLook {
    SpriteShape Shape = SpriteShape::None;
    bool Off = false;  // the "_off" form: greyed, for things out of reach
    const Engine::UI::SpriteAtlas::Region* Region = nullptr;  // of an Atlas look
    bool operator==(const SpriteLook&) const = default;
};

class SpriteShapes {
public:
    // The look of a sprite id: "coin", "gem", "plus", "lock", "star", "arrow", the job icons
    // "icon_job_chop" (an axe) and "icon_job_carry" (logs), and their "_off"
    // forms (case-insensitive); None for an empty id, Unknown for any other.
    // An icon of the atlas comes first; an "_off" id the atlas lacks is its icon, greyed.
    static SpriteLook Find(std::string_view id);

    // The atlas and the texture it was uploaded to (GL), or null and 0 for none. Both must
    // outlive their use here.
    static void SetAtlas(const Engine::UI::SpriteAtlas* atlas, unsigned texture);

    // "frame" is a window's panel: the whole box, slightly rounded, with a light rim.
    // Draws `look` fitted into the square centred in [min, max], tinted by `tint` (white keeps
    // the shape's own colours). `angle` turns it (radians, counter-clockwise on screen); an
    // unknown id is a rounded rectangle over the whole box in the tint.
    static void Draw(ImDrawList& list, SpriteLook look, const ImVec2& min, const ImVec2& max,
                     const Engine::Color& tint, float angle = 0);

    // Packs a colour for ImGui, alpha multiplied by `alpha`, channels clamped to 0..1.
    static ImU32 Pack(const Engine::Color& color, float alpha = 1);
};

}  // namespace App::Desktop
