/*
 * Turns sprite ids into looks and draws them through ImGui, from an atlas texture or from shapes
 * built in code. Find settles the id once, and Draw takes the resulting look with a box, a tint
 * and an angle. The two share the atlas that SetAtlas stores, so a look with a region has to be
 * drawn while the atlas it came from is still set. Shapes in code go through a Pen, which maps
 * unit coordinates to the screen and applies the tint and the greying.
 */
#include "app/desktop/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace App::Desktop {
namespace {

struct Entry {
    std::string_view Id;
    SpriteShape Shape;
};

// Ids must be lower case here, because EqualsNoCase lowers only its first argument.
constexpr std::array<Entry, 9> Shapes{{
    {"coin", SpriteShape::Coin},
    {"gem", SpriteShape::Gem},
    {"plus", SpriteShape::Plus},
    {"lock", SpriteShape::Lock},
    {"star", SpriteShape::Star},
    {"arrow", SpriteShape::Arrow},
    {"icon_job_chop", SpriteShape::Axe},
    {"icon_job_carry", SpriteShape::Logs},
    {"frame", SpriteShape::Frame},
}};

// Lowers `a` alone, and only A to Z, so `b` has to be lower case already: ("COIN", "coin")
// matches, ("coin", "COIN") does not.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The atlas is borrowed, not owned. Pointer and texture are set or cleared together, so testing
// Atlas is enough to know that both are there.
struct LoadedAtlas {
    const Engine::UI::SpriteAtlas* Atlas = nullptr;
    unsigned Texture = 0;
};
LoadedAtlas TheAtlas;

// The comparisons are arranged so that a NaN fails the first one and comes out as 0.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }

// Draws in a unit box: points given from -1..1 around the centre, turned and scaled.
class Pen {
public:
    Pen(ImDrawList& list, const ImVec2& centre, float half, float angle, const Engine::Color& tint, bool off)
        : _list(list), _centre(centre), _half(half), _cos(std::cos(angle)), _sin(std::sin(angle)), _tint(tint), _off(off) {}

    // Takes y downwards, as the screen does. At a quarter turn (1, 0) becomes (0, -1): what
    // pointed right now points up.
    ImVec2 At(float x, float y) const {
        // Counter-clockwise on screen, whose y runs down.
        float rx = x * _cos + y * _sin, ry = -x * _sin + y * _cos;
        return ImVec2(_centre.x + rx * _half, _centre.y + ry * _half);
    }
    float Scale(float r) const { return r * _half; }

    // The tint is applied before the greying, so an off shape keeps the tint's brightness but
    // loses its hue. With a white tint (0.98, 0.80, 0.25) becomes a grey of about 0.79 at 0.7 of
    // its alpha.
    ImU32 Col(float r, float g, float b, float a = 1) const {
        Engine::Color c{r * _tint.R, g * _tint.G, b * _tint.B, a * _tint.A};
        if (_off) {
            float grey = 0.3f * c.R + 0.59f * c.G + 0.11f * c.B;
            c = Engine::Color{grey, grey, grey, c.A * 0.7f};
        }
        return SpriteShapes::Pack(c);
    }

    // A segment count of 0 lets ImGui pick one to suit the radius.
    void Disc(float x, float y, float r, ImU32 col) { _list.AddCircleFilled(At(x, y), Scale(r), col, 0); }
    void Quad(ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d, ImU32 col) { _list.AddQuadFilled(a, b, c, d, col); }
    // All four corners pass through At, so the box turns with the pen, which an axis-aligned
    // AddRectFilled could not do.
    void Box(float x0, float y0, float x1, float y1, ImU32 col) { Quad(At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1), col); }
    void Triangle(ImVec2 a, ImVec2 b, ImVec2 c, ImU32 col) { _list.AddTriangleFilled(a, b, c, col); }
    ImDrawList& List() { return _list; }

private:
    ImDrawList& _list;
    ImVec2 _centre;
    float _half, _cos, _sin;
    Engine::Color _tint;
    bool _off;
};

void Coin(Pen& p) {
    p.Disc(0, 0, 0.95f, p.Col(0.78f, 0.55f, 0.12f));
    p.Disc(0, 0, 0.78f, p.Col(0.98f, 0.80f, 0.25f));
    p.Disc(-0.2f, -0.2f, 0.3f, p.Col(1.0f, 0.92f, 0.55f));
}

void Gem(Pen& p) {
    ImVec2 top = p.At(0, -0.95f), right = p.At(0.75f, 0), bottom = p.At(0, 0.95f), left = p.At(-0.75f, 0);
    p.Quad(top, right, bottom, left, p.Col(0.15f, 0.72f, 0.85f));
    // The two lighter facets are painted over the upper half of the body, so they must come after
    // it.
    p.Triangle(top, p.At(0, 0), left, p.Col(0.55f, 0.93f, 1.0f));
    p.Triangle(top, right, p.At(0, 0), p.Col(0.30f, 0.85f, 0.95f));
}

void Plus(Pen& p) {
    p.Disc(0, 0, 0.95f, p.Col(0.30f, 0.69f, 0.31f));
    ImU32 white = p.Col(1, 1, 1);
    p.Box(-0.55f, -0.16f, 0.55f, 0.16f, white);
    p.Box(-0.16f, -0.55f, 0.16f, 0.55f, white);
}

void Lock(Pen& p) {
    ImDrawList& list = p.List();
    ImVec2 c = p.At(0, -0.2f);
    // With y running down, the angles from pi to 2 pi go from the left over the top to the right,
    // which gives the shackle. PathStroke then draws the path as an open line and empties it for
    // the next user of the list.
    list.PathArcTo(c, p.Scale(0.42f), 3.14159265f, 2 * 3.14159265f, 12);
    list.PathStroke(p.Col(0.55f, 0.55f, 0.6f), 0, p.Scale(0.2f));
    p.Box(-0.7f, -0.15f, 0.7f, 0.9f, p.Col(0.85f, 0.65f, 0.2f));
    p.Disc(0, 0.3f, 0.15f, p.Col(0.35f, 0.25f, 0.1f));
    p.Box(-0.06f, 0.3f, 0.06f, 0.65f, p.Col(0.35f, 0.25f, 0.1f));
}

void Star(Pen& p) {
    constexpr float Pi = 3.14159265f;
    ImU32 col = p.Col(1.0f, 0.82f, 0.2f);
    ImVec2 centre = p.At(0, 0.08f);
    // A star is concave, so it is built from ten triangles around the centre instead of one convex
    // fill. Tips lie 72 degrees apart with the inner corners 36 degrees to either side; tip 0 is
    // at (0, -0.9). Both triangles list their points clockwise on screen, the order ImGui's
    // anti-aliased fills expect.
    for (int i = 0; i < 5; ++i) {
        float outer = -Pi / 2 + float(i) * 2 * Pi / 5;
        float before = outer - Pi / 5, after = outer + Pi / 5;
        ImVec2 tip = p.At(std::cos(outer) * 0.98f, 0.08f + std::sin(outer) * 0.98f);
        ImVec2 a = p.At(std::cos(before) * 0.42f, 0.08f + std::sin(before) * 0.42f);
        ImVec2 b = p.At(std::cos(after) * 0.42f, 0.08f + std::sin(after) * 0.42f);
        p.Triangle(centre, a, tip, col);
        p.Triangle(centre, tip, b, col);
    }
}

// Points down: a marker's pointer at the edge of the view.
void Arrow(Pen& p) {
    ImU32 col = p.Col(1.0f, 1.0f, 1.0f);
    // The shaft ends at 0.1 while the head begins at 0.05, and this overlap leaves no seam between
    // them.
    p.Box(-0.3f, -0.9f, 0.3f, 0.1f, col);
    p.Triangle(p.At(-0.8f, 0.05f), p.At(0.8f, 0.05f), p.At(0, 0.95f), col);
}

// A handle leaning right with its blade at the top.
void Axe(Pen& p) {
    ImU32 wood = p.Col(0.55f, 0.35f, 0.18f);
    p.Quad(p.At(-0.62f, 0.92f), p.At(-0.44f, 0.98f), p.At(0.36f, -0.72f), p.At(0.18f, -0.8f), wood);
    p.Quad(p.At(0.05f, -0.62f), p.At(0.3f, -0.98f), p.At(0.95f, -0.5f), p.At(0.55f, -0.12f), p.Col(0.82f, 0.85f, 0.9f));
}

// Three log ends stacked two and one.
void Logs(Pen& p) {
    const float ends[3][2] = {{-0.45f, 0.38f}, {0.45f, 0.38f}, {0, -0.42f}};
    // Each log is bark, wood and core, painted from the largest disc to the smallest. The top log
    // comes last and so overlaps the two below.
    for (const auto& e : ends) {
        p.Disc(e[0], e[1], 0.46f, p.Col(0.45f, 0.28f, 0.14f));
        p.Disc(e[0], e[1], 0.34f, p.Col(0.9f, 0.74f, 0.5f));
        p.Disc(e[0], e[1], 0.1f, p.Col(0.66f, 0.47f, 0.26f));
    }
}

}  // namespace

// A null atlas or a texture of 0 clears both, which sends later lookups to the shapes in code.
void SpriteShapes::SetAtlas(const Engine::UI::SpriteAtlas* atlas, unsigned texture) {
    TheAtlas = atlas && texture ? LoadedAtlas{atlas, texture} : LoadedAtlas{};
}

// The whole id is tried in the atlas before "_off" is cut away, so an atlas icon made for the off
// form is returned with Off false and is not greyed a second time.
SpriteLook SpriteShapes::Find(std::string_view id) {
    if (id.empty()) return {};
    SpriteLook look;
    if (TheAtlas.Atlas)
        if (const auto* region = TheAtlas.Atlas->Find(id)) return SpriteLook{SpriteShape::Atlas, false, region};
    constexpr std::string_view OffSuffix = "_off";
    // The strict size test keeps a bare "_off" from being cut to an empty id; it ends up as
    // Unknown.
    if (id.size() > OffSuffix.size() && EqualsNoCase(id.substr(id.size() - OffSuffix.size()), OffSuffix)) {
        look.Off = true;
        id.remove_suffix(OffSuffix.size());
    }
    if (TheAtlas.Atlas && look.Off)
        if (const auto* region = TheAtlas.Atlas->Find(id)) return SpriteLook{SpriteShape::Atlas, true, region};
    look.Shape = SpriteShape::Unknown;
    for (const Entry& e : Shapes)
        if (EqualsNoCase(id, e.Id)) look.Shape = e.Shape;
    return look;
}

// Clamps after multiplying by alpha, then rounds to the nearest step: 0.5 gives 128, and 1.6 gives
// 255.
ImU32 SpriteShapes::Pack(const Engine::Color& c, float alpha) {
    auto byte = [](float v) { return ImU32(std::lround(Clamp01(v) * 255.0f)); };
    return byte(c.R) << IM_COL32_R_SHIFT | byte(c.G) << IM_COL32_G_SHIFT | byte(c.B) << IM_COL32_B_SHIFT |
           byte(c.A * alpha) << IM_COL32_A_SHIFT;
}

void SpriteShapes::Draw(ImDrawList& list, SpriteLook look, const ImVec2& min, const ImVec2& max,
                        const Engine::Color& tint, float angle) {
    if (look.Shape == SpriteShape::None) return;
    float w = max.x - min.x, h = max.y - min.y;
    // Written as negations so that a NaN side is turned away along with empty and inverted boxes.
    if (!(w > 0) || !(h > 0)) return;
    if (look.Shape == SpriteShape::Unknown) {
        // This pen serves only to mix the colour, so its centre, size and angle do not matter. The
        // tile is not turned by `angle`.
        Pen pen(list, ImVec2(0, 0), 1, 0, tint, look.Off);
        list.AddRectFilled(min, max, pen.Col(1, 1, 1), std::min(w, h) * 0.2f);
        return;
    }
    if (look.Shape == SpriteShape::Frame) {
        Pen pen(list, ImVec2(0, 0), 1, 0, tint, look.Off);
        // A 400 by 300 panel gets a rounding of 12 and a rim of 2.4; the rim stays at 2 for a
        // shorter side of up to 250. The shadow is shifted down by twice the rim and drawn first,
        // so the panel covers all but its lower edge.
        float rounding = std::min(w, h) * 0.04f, rim = std::max(2.0f, std::min(w, h) * 0.008f);
        list.AddRectFilled(ImVec2(min.x, min.y + rim * 2), ImVec2(max.x, max.y + rim * 2), pen.Col(0, 0, 0, 0.35f), rounding);
        list.AddRectFilled(min, max, pen.Col(1, 1, 1), rounding);
        // Factors above 1 lighten the tint for the rim: 0.5 grey becomes (0.8, 0.75, 0.65). Pack
        // clamps what goes past 1.
        list.AddRect(min, max, pen.Col(1.6f, 1.5f, 1.3f), rounding, 0, rim);
        return;
    }
    ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    Pen pen(list, centre, std::min(w, h) * 0.5f, angle, tint, look.Off);
    if (look.Shape == SpriteShape::Atlas) {
        // An atlas look drawn before (or after) its atlas was set falls back to a tile.
        if (!TheAtlas.Atlas || !look.Region || TheAtlas.Atlas->Width <= 0 || TheAtlas.Atlas->Height <= 0) {
            list.AddRectFilled(min, max, pen.Col(1, 1, 1), std::min(w, h) * 0.2f);
            return;
        }
        const auto& r = *look.Region;
        float aw = float(TheAtlas.Atlas->Width), ah = float(TheAtlas.Atlas->Height);
        // Fitted into the box, its own proportions kept.
        float fit = std::min(w / float(r.W), h / float(r.H));
        // Half sizes on screen: a 64 by 32 region in a 100 by 100 box has a fit of 1.5625, giving
        // 50 and 25.
        float hx = float(r.W) * fit * 0.5f, hy = float(r.H) * fit * 0.5f;
        float c = std::cos(angle), s = std::sin(angle);
        // The same turn as Pen::At, but with offsets already in pixels, because the two half sizes
        // differ.
        auto corner = [&](float x, float y) { return ImVec2(centre.x + x * c + y * s, centre.y - x * s + y * c); };
        // Pixels become fractions of the atlas: X 64 and W 32 in a width of 256 run from 0.25 to
        // 0.375.
        ImVec2 uv0(float(r.X) / aw, float(r.Y) / ah), uv1(float(r.X + r.W) / aw, float(r.Y + r.H) / ah);
        // Off: darker and fainter, as the drawn shapes grey out.
        ImU32 col = look.Off ? Pack(Engine::Color{tint.R * 0.55f, tint.G * 0.55f, tint.B * 0.55f, tint.A * 0.7f}) : Pack(tint);
        list.AddImageQuad(ImTextureID(uintptr_t(TheAtlas.Texture)), corner(-hx, -hy), corner(hx, -hy), corner(hx, hy),
                          corner(-hx, hy), uv0, ImVec2(uv1.x, uv0.y), uv1, ImVec2(uv0.x, uv1.y), col);
        return;
    }
    // The last four cases have already returned above. They are listed in place of a default so
    // that a compiler can warn about a new enumerator.
    switch (look.Shape) {
        case SpriteShape::Coin: Coin(pen); break;
        case SpriteShape::Gem: Gem(pen); break;
        case SpriteShape::Plus: Plus(pen); break;
        case SpriteShape::Lock: Lock(pen); break;
        case SpriteShape::Star: Star(pen); break;
        case SpriteShape::Arrow: Arrow(pen); break;
        case SpriteShape::Axe: Axe(pen); break;
        case SpriteShape::Logs: Logs(pen); break;
        case SpriteShape::None:
        case SpriteShape::Frame:
        case SpriteShape::Atlas:
        case SpriteShape::Unknown: break;
    }
}

}  // namespace App::Desktop
