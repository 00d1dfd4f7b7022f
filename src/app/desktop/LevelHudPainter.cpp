/*
 * Turns the world widgets of the open scenes into meters, counters, badges and ground rings in an
 * ImGui draw list. Paint searches the scenes again only when they changed, Collect projects the
 * cached widgets into _panels (rings go straight to the list), and the panels are then drawn by
 * depth, each as one label of the placer. Text passes through one shared buffer: Layout fills
 * _spans and _layout, and DrawLayout draws whatever was laid out last, so the order of these calls
 * matters. The drawing methods rely on _list, which is set only while Paint runs.
 */
#include "app/desktop/LevelHudPainter.h"

#include "app/desktop/SpriteShapes.h"
#include "engine/Runtime.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldWidget.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace App::Desktop {
namespace {

using Engine::Color;
using Engine::UI::WorldWidget;

// A panel's text height in world units seen through the camera, kept within readable limits
// (pixels on a 1080-line screen).
constexpr float WorldTextHeight = 0.42f;
// Collect multiplies both limits by the screen scale, so on a 2160-line view the text stays within
// 28..56 pixels.
constexpr float MinPanelPx = 14;
constexpr float MaxPanelPx = 28;
constexpr float ReferenceScreenHeight = 1080;
constexpr float MinTextPx = 5;

// Proportions of a panel, in its text height.
constexpr float HealthBarWidth = 6.0f;
constexpr float BarHeight = 1.05f;
constexpr float BarTextScale = 0.8f;
constexpr float NameScale = 0.85f;
constexpr float CountBarWidth = 4.6f;

const Color TextColor{1, 1, 1, 1};
const Color ShadowColor{0, 0, 0, 0.78f};
const Color PillColor{0.1f, 0.09f, 0.08f, 0.66f};
const Color Red{0.88f, 0.22f, 0.18f, 1};
const Color Yellow{0.96f, 0.80f, 0.22f, 1};
const Color Green{0.36f, 0.80f, 0.30f, 1};
const Color BarkColor{0.45f, 0.28f, 0.14f, 1};
const Color WoodColor{0.90f, 0.74f, 0.50f, 1};
const Color LogRingColor{0.66f, 0.47f, 0.26f, 1};
const Color GroundRingShadow{0, 0, 0, 0.45f};
// The symbol a counter draws as three log ends.
constexpr const char* LogsSymbol = "logs";

Color Mix(const Color& a, const Color& b, float t) {
    return {Engine::Lerp(a.R, b.R, t), Engine::Lerp(a.G, b.G, t), Engine::Lerp(a.B, b.B, t), Engine::Lerp(a.A, b.A, t)};
}

ImU32 Pack(const Color& c) { return SpriteShapes::Pack(c); }

// Finite and inside 0..1: a display not yet set may hold anything.
float Fraction(float v) { return std::isfinite(v) ? Engine::Clamp01(v) : 0.0f; }

}  // namespace

// Two blends that meet at yellow: 0.25 is halfway from red to yellow, 0.5 is yellow, 0.75 is
// halfway to green. A value that is not finite counts as 0 and gives red.
Color LevelHudPainter::HealthColor(float fraction) {
    float f = Fraction(fraction);
    return f < 0.5f ? Mix(Red, Yellow, f * 2) : Mix(Yellow, Green, (f - 0.5f) * 2);
}

// Takes its font from FontFor, as DrawLayout does, so text is measured with the font it is drawn
// in. FLT_MAX and a wrap width of 0 keep ImGui from cutting or wrapping it, and the end is passed
// because a string_view need not be null-terminated.
float LevelHudPainter::FontMeasurer::Width(std::string_view text, bool bold, float fontSize) const {
    ImFont* font = FontFor(bold);
    if (!font || text.empty()) return 0;
    return font->CalcTextSizeA(fontSize, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

void LevelHudPainter::Paint(Engine::Runtime& runtime, ImDrawList& list, ImFont* font, ImFont* bold, ImVec2 toImGui,
                            LabelPlacer* placer) {
    _panels.clear();
    LabelPlacer& labels = placer ? *placer : _ownPlacer;
    // Comes before the early return below, so the own placer starts a new frame even when nothing
    // is painted. A placer passed in must already have been begun by the caller.
    if (!placer) _ownPlacer.Begin(list);
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    if (!font || !camera || &camera->GetRuntime() != &runtime || camera->TargetTexture) return;
    _measure.Regular = font;
    _measure.Bold = bold;
    // Needed before Collect, which already draws the rings through it. Being first in the list,
    // the rings lie under the panels.
    _list = &list;

    if (ScenesChanged(runtime)) Refresh(runtime);
    Collect(*camera, toImGui);
    // Far first, so nearer panels cover them.
    std::sort(_panels.begin(), _panels.end(), [](const Panel& a, const Panel& b) { return a.Depth > b.Depth; });

    // The Source pointers were taken by Collect just above and are not followed after this loop;
    // the next Paint clears them.
    for (const Panel& p : _panels) {
        labels.Open();
        DrawPanel(p);
        labels.Close(p.Source->Face.Priority, p.Depth);
    }
    if (!placer) _ownPlacer.Place();
    _list = nullptr;
}

void LevelHudPainter::DrawPanel(const Panel& p) {
    switch (p.Source->Look()) {
    case WorldWidget::Style::Meter: DrawMeter(p); break;
    case WorldWidget::Style::Counter: DrawCounter(p); break;
    case WorldWidget::Style::Badge: DrawBadge(p); break;
    case WorldWidget::Style::Ring: break;  // drawn as it is found
    }
}

// The manager's address is compared as well as the generation, since the managers of two runtimes
// could stand at the same number.
bool LevelHudPainter::ScenesChanged(Engine::Runtime& runtime) const {
    const Engine::SceneManager& scenes = runtime.Scenes();
    return _scenes != &scenes || _generation != scenes.Generation();
}

// Only destroyed objects are left out. Inactive objects and disabled widgets are cached too,
// because Collect tests those states every frame, so switching one on needs no new search.
void LevelHudPainter::Refresh(Engine::Runtime& runtime) {
    _scenes = &runtime.Scenes();
    _generation = _scenes->Generation();
    _found.clear();
    auto look = [this](const Engine::Scene& scene) {
        for (const auto& o : scene.Objects()) {
            if (o->IsDestroyed()) continue;
            if (auto* widget = o->GetComponent<WorldWidget>()) _found.emplace_back(widget);
        }
    };
    for (Engine::Scene* scene : runtime.Scenes().LoadedScenes()) look(*scene);
    // The scene kept across loads gets a call of its own. _found is not checked for duplicates, so
    // a scene visited twice would have its widgets painted twice.
    look(runtime.Scenes().KeepAcrossLoadsScene());
}

void LevelHudPainter::Collect(const Engine::Camera& camera, ImVec2 toImGui) {
    float pixelHeight = float(camera.PixelHeight()), pixelWidth = float(camera.PixelWidth());
    if (pixelHeight <= 0 || pixelWidth <= 0) return;
    // Pixels covered by one world unit at distance 1, from the vertical field of view in degrees:
    // 60 degrees on 1080 lines gives 540 / tan(30) = about 935.
    float focal = pixelHeight / (2 * std::tan(camera.FieldOfView * 0.5f * 3.14159265f / 180.0f));
    float screenScale = std::clamp(pixelHeight / ReferenceScreenHeight, 1.0f, 2.0f);

    for (const Engine::Ref<WorldWidget>& ref : _found) {
        WorldWidget* widget = ref.Get();
        if (!widget || !widget->Enabled()) continue;
        const Engine::GameObject& obj = widget->GetGameObject();
        if (obj.IsDestroyed() || !obj.IsActiveInHierarchy()) continue;
        // Called only for enabled widgets on active objects, and before anything is read from
        // Face.
        widget->Refresh();
        const WorldWidget::Content& face = widget->Face;
        if (!face.Visible) continue;
        const Engine::Vector3 anchor = face.At ? *face.At : obj.GetTransform().Position();
        // A ring is drawn at once and never enters _panels, so it takes no part in the sorting or
        // the label placing.
        if (widget->Look() == WorldWidget::Style::Ring) {
            DrawRing(camera, anchor, face.Radius, toImGui);
            continue;
        }
        Engine::Vector3 p = camera.WorldToScreenPoint(anchor);
        // Written as a negation so that a NaN depth is rejected too. It must stay ahead of the
        // next line, which divides by p.z.
        if (!(p.z > camera.NearClipPlane) || !std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // With a focal of 935 on 1080 lines, a panel 20 units away gets 0.42 * 935 / 20 = 19.6
        // pixels; at 10 units 39 is cut to 28, and at 40 units 9.8 is raised to 14.
        float px = std::clamp(WorldTextHeight * focal / p.z, MinPanelPx * screenScale, MaxPanelPx * screenScale);
        // Loose culling: a panel just off the edge may still reach in.
        float margin = px * HealthBarWidth;
        if (p.x < -margin || p.x > pixelWidth + margin || p.y < -margin || p.y > pixelHeight + margin) continue;
        // Camera screen points run up from the bottom; ImGui's run down.
        _panels.push_back(Panel{widget, ImVec2(p.x * toImGui.x, (pixelHeight - p.y) * toImGui.y), p.z, px * toImGui.y});
    }
}

void LevelHudPainter::DrawMeter(const Panel& p) {
    const WorldWidget::Content& face = p.Source->Face;
    const std::string &name = face.Title, &text = face.Text;
    const float fraction = face.Value;
    float s = p.Size;
    float w = s * HealthBarWidth, h = s * BarHeight;
    // Position and size are rounded separately, so a bar of steady size keeps its width while it
    // moves across the screen instead of flickering by one unit.
    ImVec2 min(std::round(p.At.x - w * 0.5f), std::round(p.At.y - h * 0.5f));
    ImVec2 max(min.x + std::round(w), min.y + std::round(h));
    DrawBar(min, max, fraction, HealthColor(fraction), text, s * BarTextScale);
    // The title is laid out only now because DrawBar lays its own text out in the same buffers.
    if (Layout(name, s * NameScale) > 0) DrawLayout(ImVec2(p.At.x, min.y - s * 0.65f));
}

void LevelHudPainter::DrawCounter(const Panel& p) {
    const WorldWidget::Content& face = p.Source->Face;
    const std::string& count = face.Text;
    float s = p.Size;
    // The count in a pill with a log icon before it, the bar (when shown) under the pill.
    float textW = Layout(count, s);
    float icon = s * 1.25f, gap = s * 0.3f, pad = s * 0.45f;
    // For s = 20 and a count 30 wide this is 9 + 25 + 6 + 30 + 9 = 79 wide and 30 high.
    float pillW = pad + icon + gap + textW + pad, pillH = s * 1.5f;
    ImVec2 min(std::round(p.At.x - pillW * 0.5f), std::round(p.At.y - pillH * 0.5f));
    ImVec2 max(min.x + std::round(pillW), min.y + std::round(pillH));
    _list->AddRectFilled(min, max, Pack(PillColor), pillH * 0.5f);
    DrawSymbol(face.Symbol, ImVec2(min.x + pad + icon * 0.5f, p.At.y), icon);
    // Still the layout made at the top, as DrawSymbol lays out no text. It has to be drawn before
    // the bar below, whose text replaces it.
    if (textW > 0) DrawLayout(ImVec2(min.x + pad + icon + gap + textW * 0.5f, p.At.y));

    if (!face.Under.Shown) return;
    float w = s * CountBarWidth, h = s * BarHeight;
    ImVec2 barMin(std::round(p.At.x - w * 0.5f), std::round(max.y + s * 0.3f));
    DrawBar(barMin, ImVec2(barMin.x + std::round(w), barMin.y + std::round(h)), face.Under.Value, ProgressColor,
            face.Under.Text, s * BarTextScale);
}

void LevelHudPainter::DrawBar(ImVec2 min, ImVec2 max, float fraction, const Color& fill, const std::string& text,
                              float textPx) {
    float h = max.y - min.y;
    if (!(h > 0) || !(max.x > min.x)) return;
    _list->AddRectFilled(min, max, Pack(BarBackColor), h * 0.5f);
    // At least one unit of track stays visible round the fill. A bar 21 high gets an inset of 3,
    // which leaves a fill 15 high.
    float inset = std::max(1.0f, std::round(h * 0.14f));
    ImVec2 a(min.x + inset, min.y + inset), b(max.x - inset, max.y - inset);
    float f = Fraction(fraction);
    if (f > 0 && b.x > a.x && b.y > a.y) {
        // The fill grows from the left: in a bar 120 wide with an inset of 3, a fraction of 0.25
        // covers 28.5 of the inner 114.
        float end = a.x + (b.x - a.x) * f;
        _list->AddRectFilled(a, ImVec2(end, b.y), Pack(fill), (b.y - a.y) * 0.5f);
    }
    // An empty text gives width 0 and draws nothing; the experience bar of a badge relies on this.
    if (Layout(text, textPx) > 0) DrawLayout(ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f));
}

void LevelHudPainter::DrawRing(const Engine::Camera& camera, const Engine::Vector3& centre, float radius,
                               ImVec2 toImGui) {
    constexpr int Points = 28;
    ImVec2 ring[Points];
    float height = float(camera.PixelHeight());
    for (int i = 0; i < Points; ++i) {
        // Stops one step short of the full turn; ImDrawFlags_Closed joins the last point to the
        // first.
        float a = float(i) * 6.2831853f / float(Points);
        Engine::Vector3 p = camera.WorldToScreenPoint(centre + Engine::Vector3(std::cos(a) * radius, 0, std::sin(a) * radius));
        // A point that is not beyond the near plane has no usable place on the screen. Drawing
        // starts only after the loop, so leaving here never shows part of a ring.
        if (!(p.z > camera.NearClipPlane)) return;
        ring[i] = ImVec2(p.x * toImGui.x, (height - p.y) * toImGui.y);
    }
    // The dark line is 6 wide and the bright one over it 3, which leaves a rim of 1.5 on either
    // side.
    _list->AddPolyline(ring, Points, Pack(GroundRingShadow), ImDrawFlags_Closed, 6.0f);
    _list->AddPolyline(ring, Points, Pack(LevelHudPainter::RingColor), ImDrawFlags_Closed, 3.0f);
}

void LevelHudPainter::DrawBadge(const Panel& p) {
    const WorldWidget::Content& face = p.Source->Face;
    float s = p.Size;
    // Name on top; under it the level pill, the experience bar and the job icons in one row;
    // the carry bar with its countdown under that while a log is carried.
    float barW = s * 4.2f, barH = s * 0.62f, pillH = s * 1.25f, icon = s * 1.2f, gap = s * 0.25f;
    float levelW = Layout(face.Text, s * 0.8f);
    float pillW = levelW + s * 0.6f;
    int icons = 0;
    for (const auto& i : face.Icons) icons += i.Shown ? 1 : 0;
    // The whole row is measured first so that it can be centred on the anchor. For s = 20, a level
    // text 16 wide and two icons shown: 28 + 5 + 84 + 5 + 48 = 170.
    float rowW = pillW + gap + barW + (icons > 0 ? gap + float(icons) * icon : 0.0f);
    float left = std::round(p.At.x - rowW * 0.5f), midY = std::round(p.At.y);

    ImVec2 pillMin(left, midY - pillH * 0.5f), pillMax(left + std::round(pillW), midY + pillH * 0.5f);
    _list->AddRectFilled(pillMin, pillMax, Pack(PillColor), pillH * 0.5f);
    // Uses the level's layout from the top of the method, so no other text may be laid out before
    // this.
    if (levelW > 0) DrawLayout(ImVec2((pillMin.x + pillMax.x) * 0.5f, midY));

    ImVec2 barMin(pillMax.x + gap, std::round(midY - barH * 0.5f));
    ImVec2 barMax(barMin.x + std::round(barW), barMin.y + std::round(barH));
    DrawBar(barMin, barMax, face.Value, face.Fill, std::string(), 0);
    if (face.Marker) {
        float a = s * 0.9f;
        // The arrow's centre lies 0.55 of its size above the bar and its box reaches 0.5 down, so
        // it just clears the bar's top edge at the right end.
        ImVec2 at(barMax.x - a * 0.5f, barMin.y - a * 0.55f);
        SpriteShapes::Draw(*_list, SpriteShapes::Find("arrow"), ImVec2(at.x - a * 0.5f, at.y - a * 0.5f),
                           ImVec2(at.x + a * 0.5f, at.y + a * 0.5f), Green, -3.14159265f * 0.5f);
    }
    float x = barMax.x + gap + icon * 0.5f;
    for (const auto& i : face.Icons) {
        if (!i.Shown) continue;
        ImVec2 c(x, midY);
        _list->AddCircleFilled(c, icon * 0.5f, Pack(PillColor), 16);
        float a = icon * 0.4f;
        SpriteShapes::Draw(*_list, SpriteShapes::Find(i.Sprite), ImVec2(c.x - a, c.y - a), ImVec2(c.x + a, c.y + a),
                           Color{1, 1, 1, 1});
        // Only shown icons move x on, so hidden ones leave no hole and the row ends where rowW
        // said.
        x += icon;
    }
    if (Layout(face.Title, s * NameScale) > 0) DrawLayout(ImVec2(p.At.x, pillMin.y - s * 0.6f));
    if (face.Under.Shown) {
        float w = s * CountBarWidth, h = s * BarHeight;
        ImVec2 min(std::round(p.At.x - w * 0.5f), std::round(pillMax.y + s * 0.3f));
        DrawBar(min, ImVec2(min.x + std::round(w), min.y + std::round(h)), face.Under.Value, ProgressColor,
                face.Under.Text, s * BarTextScale);
    }
}

void LevelHudPainter::DrawSymbol(const std::string& symbol, ImVec2 centre, float size) {
    if (symbol == LogsSymbol) {
        DrawLogIcon(centre, size);
        return;
    }
    // `size` is the full edge of the square, while the corners are taken from its centre, hence
    // the half.
    float a = size * 0.5f;
    SpriteShapes::Draw(*_list, SpriteShapes::Find(symbol), ImVec2(centre.x - a, centre.y - a),
                       ImVec2(centre.x + a, centre.y + a), Color{1, 1, 1, 1});
}

void LevelHudPainter::DrawLogIcon(ImVec2 centre, float size) {
    // Three log ends stacked two and one: the same look as the piles the storages grow.
    float r = size * 0.25f;
    // For size 24, r is 6: the lower two centres are 12 apart, so those ends touch, and the upper
    // one, drawn last, slightly overlaps both.
    const ImVec2 ends[] = {{centre.x - r, centre.y + r * 0.85f}, {centre.x + r, centre.y + r * 0.85f},
                           {centre.x, centre.y - r * 0.85f}};
    for (const ImVec2& c : ends) {
        _list->AddCircleFilled(c, r, Pack(BarkColor), 12);
        _list->AddCircleFilled(c, r * 0.74f, Pack(WoodColor), 12);
        _list->AddCircle(c, r * 0.4f, Pack(LogRingColor), 10, std::max(1.0f, r * 0.14f));
    }
}

// The spans view `text`, so the string must live unchanged until DrawLayout has run. When 0 is
// returned the earlier layout is still in place, which is why callers draw only on a width above
// 0. The negated test refuses a NaN size too.
float LevelHudPainter::Layout(const std::string& text, float px) {
    if (text.empty() || !(px >= MinTextPx)) return 0;
    RichText::Parse(text, TextColor, _spans);
    _layout.Build(_spans, _measure, px);
    return _layout.Width();
}

void LevelHudPainter::DrawLayout(ImVec2 centre) {
    float size = _layout.FontSize();
    float lineH = TextLayout::LineHeight * size;
    float top = centre.y - _layout.Height() * 0.5f;
    float shadow = std::max(1.0f, std::round(size * 0.08f));
    const auto& widths = _layout.LineWidths();
    for (const TextLayout::Placed& piece : _layout.Pieces()) {
        const TextSpan& span = _spans[piece.Span];
        // Each line is centred by its own width, not by that of the widest line.
        float x = std::round(centre.x - widths[size_t(piece.Line)] * 0.5f + piece.X);
        float y = std::round(top + float(piece.Line) * lineH);
        if (span.Type == TextSpan::Kind::Icon) {
            float icon = TextLayout::IconSize * size;
            ImVec2 a(x + (piece.Width - icon) * 0.5f, y + (lineH - icon) * 0.5f);
            // White leaves the sprite its own colours; only the alpha of the surrounding text
            // carries over.
            SpriteShapes::Draw(*_list, span.Icon, a, ImVec2(a.x + icon, a.y + icon), Color{1, 1, 1, span.Color.A});
            continue;
        }
        if (span.Type != TextSpan::Kind::Text || span.Text.empty()) continue;
        ImFont* font = _measure.FontFor(span.Bold);
        const char* begin = span.Text.data();
        const char* end = begin + span.Text.size();
        _list->AddText(font, size, ImVec2(x + shadow, y + shadow), Pack(ShadowColor), begin, end);
        _list->AddText(font, size, ImVec2(x, y), Pack(span.Color), begin, end);
        // Without a bold font, FontFor gave the regular one; a second pass one unit to the right
        // thickens it.
        if (span.Bold && !_measure.Bold) _list->AddText(font, size, ImVec2(x + 1, y), Pack(span.Color), begin, end);
    }
}

}  // namespace App::Desktop
