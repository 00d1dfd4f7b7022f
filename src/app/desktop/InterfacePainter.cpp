#include "app/desktop/InterfacePainter.h"

#include "app/desktop/DesktopInput.h"
#include "app/desktop/LabelPlacer.h"
#include "app/desktop/LevelHudPainter.h"
#include "app/desktop/RichText.h"
#include "app/desktop/SpriteShapes.h"
#include "app/desktop/TextLayout.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldWidget.h"

#include <imgui.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace App::Desktop {
namespace {

using Engine::Color;
using Engine::GameObject;

struct FontFamily {
    const char* Regular;
    const char* Bold;
};
// Lato first: narrower than DejaVu, so labels that fit their boxes keep a gap at 800x600, and
// its medium weight stays solid on the dark panels. DejaVu where Lato is not installed.
constexpr FontFamily FontFamilies[] = {
    {"/usr/share/fonts/truetype/lato/Lato-Medium.ttf", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};
constexpr float WindowFontPx = 16;  // ImGui's own windows (debug tools)
constexpr float LabelBakePx = 40;   // interface text is scaled from this size
constexpr size_t MaxFontBytes = 64u << 20;
constexpr const char* TopBarName = "TopBar";

// Interface text in reference pixels before the canvas scale; Text carries no size, so a
// label takes this and shrinks to fit its rectangle.
constexpr float LabelFontPx = 36;
constexpr float MinLabelPx = 4;
constexpr float FitWidth = 0.96f;  // of the rectangle, leaving a margin
constexpr float FitHeight = 0.9f;

// Level labels: a height in world units seen through the camera, kept readable.
constexpr float WorldLabelHeight = 0.9f;
constexpr float MinWorldLabelPx = 14;
constexpr float MaxWorldLabelPx = 46;
constexpr float ReferenceScreenHeight = 1080;

const Color ButtonColor{0.24f, 0.52f, 0.84f, 1};
const Color ToggleOnColor{0.36f, 0.72f, 0.33f, 1};
const Color ToggleOffColor{0.45f, 0.45f, 0.48f, 1};
const Color TrackColor{0, 0, 0, 0.45f};
const Color SliderFillColor{0.42f, 0.80f, 0.30f, 1};
const Color KnobColor{0.97f, 0.97f, 0.97f, 1};
const Color HoverRimColor{1, 0.95f, 0.75f, 0.9f};
const Color OutlineColor{0.05f, 0.07f, 0.05f, 0.85f};

// A label grows with a tall box (titles, big buttons), up to half again its size.
constexpr float LabelGrowsFromHeight = 64;
constexpr float MaxLabelGrowth = 1.5f;

Color Scaled(const Color& c, float rgb, float alpha = 1) { return {c.R * rgb, c.G * rgb, c.B * rgb, c.A * alpha}; }

// The greyed look of a control that cannot be used, and of everything on it.
Color Greyed(const Color& c) {
    float grey = 0.3f * c.R + 0.59f * c.G + 0.11f * c.B;
    auto mix = [grey](float v) { return v + (grey - v) * 0.75f; };
    return {mix(c.R), mix(c.G), mix(c.B), c.A * 0.6f};
}

// What a subtree inherits from the controls above it.
struct Inherited {
    bool Greyed = false;
};

Color Look(const Color& c, const Inherited& in) { return in.Greyed ? Greyed(c) : c; }

class ImGuiMeasurer final : public TextMeasurer {
public:
    ImFont* Regular = nullptr;
    ImFont* Bold = nullptr;

    ImFont* FontFor(bool bold) const { return bold && Bold ? Bold : Regular; }
    float Width(std::string_view text, bool bold, float fontSize) const override {
        ImFont* font = FontFor(bold);
        if (!font || text.empty()) return 0;
        return font->CalcTextSizeA(fontSize, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
    }
};

// A font file read whole and checked before ImGui sees it: a broken file would trip ImGui's
// asserts when the atlas is built. The buffer comes from ImGui's allocator, which takes it over.
ImFont* AddFont(ImFontAtlas& atlas, const char* path, float px, const ImWchar* ranges, std::string& problem) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        problem = fmt::format("{} is missing", path);
        return nullptr;
    }
    std::streamoff size = in.tellg();
    if (size <= 0 || size_t(size) > MaxFontBytes) {
        problem = fmt::format("{} is empty or too large", path);
        return nullptr;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        problem = fmt::format("{} cannot be read", path);
        return nullptr;
    }
    stbtt_fontinfo info;
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        problem = fmt::format("{} is not a TrueType font", path);
        return nullptr;
    }
    void* owned = IM_ALLOC(bytes.size());
    std::memcpy(owned, bytes.data(), bytes.size());
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromMemoryTTF(owned, int(bytes.size()), px, &config, ranges);
}

// Latin-1 and Latin Extended-A (names), dashes, quotes, bullet, ellipsis, the euro sign,
// arrows and the minus sign.
const ImWchar GlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC,
                               0x2190, 0x2193, 0x2212, 0x2212, 0};

// The loaded scenes, kept between frames: asking the scene manager for its list copies it.
// The copy is made again only when the manager's generation says the scenes changed.
class SceneCache {
public:
    const std::vector<Engine::Scene*>& Scenes(Engine::SceneManager& manager) {
        if (_manager != &manager || _generation != manager.Generation()) {
            _scenes = manager.LoadedScenes();
            _manager = &manager;
            _generation = manager.Generation();
        }
        return _scenes;
    }

private:
    std::vector<Engine::Scene*> _scenes;
    const Engine::SceneManager* _manager = nullptr;
    uint64_t _generation = 0;
};

struct WorldLabel {
    const Engine::UI::Text* Label = nullptr;
    ImVec2 Position;
    float Distance = 0;
    float FontPx = 0;
};

class Painter {
public:
    void LoadFonts();
    void Paint(Engine::Runtime& runtime);

private:
    void SelectFonts();
    void FindPressed(Engine::Runtime& runtime);
    void PaintWorldLabels(Engine::Runtime& runtime);
    void PaintTree(GameObject& obj, ImVec2 min, ImVec2 max, float scale, Inherited in);
    void PaintImage(const Engine::UI::Image& image, const GameObject& obj, ImVec2 min, ImVec2 max, const Color& color);
    void PaintButton(const Engine::UI::Button& button, const Engine::UI::Image* image, const GameObject& obj, ImVec2 min,
                     ImVec2 max, const Inherited& in);
    void PaintToggle(const Engine::UI::Toggle& toggle, const Engine::UI::Image* image, const GameObject& obj,
                     ImVec2 min, ImVec2 max, const Inherited& in);
    void PaintSlider(const Engine::UI::Slider& slider, ImVec2 min, ImVec2 max, const Inherited& in);
    // Lays out and draws a label centred in [min, max] (or on `min` when the box is empty).
    // `outline`: a dark rim around every glyph, for labels over the bright level.
    void PaintText(const Engine::UI::Text& text, ImVec2 min, ImVec2 max, float preferredPx, const Inherited& in,
                   bool outline = false);
    ImVec2 ToImGui(const Engine::Vector2& screen) const { return ImVec2(screen.x * _toImGui.x, screen.y * _toImGui.y); }

    ImDrawList* _list = nullptr;
    ImVec2 _toImGui{1, 1};
    ImGuiMeasurer _measure;
    // Fonts as loaded, valid while the same ImGui context and atlas are current.
    ImGuiContext* _fontContext = nullptr;
    ImFontAtlas* _fontAtlas = nullptr;
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;

public:
    InterfacePainter::TextureLookup _textureLookup = nullptr;
    void* _textureContext = nullptr;

private:
    std::vector<TextSpan> _spans;
    TextLayout _layout;
    SceneCache _scenes;
    std::vector<WorldLabel> _labels;
    LevelHudPainter _levelHud;
    LabelPlacer _placer;
    // The control the held mouse holds down (while still on it) and the one it hovers.
    const GameObject* _pressed = nullptr;
    const GameObject* _hovered = nullptr;
};

// The interface's top bar, where one is shown: the level's labels stay below it.
const Engine::UI::RectTransform* FindTopBar(Engine::Runtime& runtime) {
    for (const Engine::Ref<Engine::UI::Canvas>& ref : Engine::UI::Canvas::EnabledCanvases(runtime)) {
        Engine::UI::Canvas* canvas = ref.Get();
        if (!canvas || &canvas->GetRuntime() != &runtime || !canvas->IsRoot()) continue;
        for (Engine::Transform* child : canvas->GetTransform().Children()) {
            const GameObject& obj = child->GetGameObject();
            if (obj.IsActiveSelf() && obj.Name() == TopBarName) return obj.GetComponent<Engine::UI::RectTransform>();
        }
    }
    return nullptr;
}

Painter& ThePainter() {
    static Painter painter;
    return painter;
}

void Painter::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    std::string problem;
    _regular = _bold = nullptr;
    ImFont* window = nullptr;
    for (const FontFamily& family : FontFamilies) {
        window = AddFont(*io.Fonts, family.Regular, WindowFontPx, GlyphRanges, problem);
        if (!window) continue;
        _regular = AddFont(*io.Fonts, family.Regular, LabelBakePx, GlyphRanges, problem);
        _bold = AddFont(*io.Fonts, family.Bold, LabelBakePx, GlyphRanges, problem);
        break;
    }
    if (!window) {
        io.Fonts->AddFontDefault();
        Engine::Log::Warning("InterfacePainter - {}; the interface uses ImGui's built-in font", problem);
    } else if (!_bold) {
        Engine::Log::Warning("InterfacePainter - {}; bold text is drawn twice, one pixel apart", problem);
    }
    io.FontDefault = nullptr;  // the first font: ours at window size when it loaded
    _fontContext = ImGui::GetCurrentContext();
    _fontAtlas = io.Fonts;
}

void Painter::SelectFonts() {
    bool ours = _fontContext == ImGui::GetCurrentContext() && _fontAtlas == ImGui::GetIO().Fonts;
    _measure.Regular = ours && _regular ? _regular : ImGui::GetFont();
    _measure.Bold = ours ? _bold : nullptr;
}

void Painter::Paint(Engine::Runtime& runtime) {
    ImGuiIO& io = ImGui::GetIO();
    _list = ImGui::GetBackgroundDrawList();
    SelectFonts();
    // Screen pixels (the engine's) to ImGui's display units; equal unless the window scales.
    int w = runtime.GetScreen().Width(), h = runtime.GetScreen().Height();
    _toImGui = ImVec2(w > 0 && io.DisplaySize.x > 0 ? io.DisplaySize.x / float(w) : 1.0f,
                      h > 0 && io.DisplaySize.y > 0 ? io.DisplaySize.y / float(h) : 1.0f);
    FindPressed(runtime);
    // Nothing of the level draws over the top bar: its displays and labels stop at the
    // bar's lower edge.
    float top = 0;
    if (const Engine::UI::RectTransform* bar = FindTopBar(runtime)) top = ToImGui(bar->ScreenRect().Max).y;
    _list->PushClipRect(ImVec2(0, top), io.DisplaySize, true);
    // Health bars and counters under the floating labels, all under the canvases; none of them
    // covers another.
    _placer.Begin(*_list);
    _levelHud.Paint(runtime, *_list, _measure.Regular, _measure.Bold, _toImGui, &_placer);
    PaintWorldLabels(runtime);
    _placer.Place();
    _list->PopClipRect();

    for (const Engine::Ref<Engine::UI::Canvas>& ref : Engine::UI::Canvas::EnabledCanvases(runtime)) {
        Engine::UI::Canvas* canvas = ref.Get();
        if (!canvas || &canvas->GetRuntime() != &runtime || !canvas->IsRoot() || !canvas->IsActiveAndEnabled()) continue;
        GameObject& root = canvas->GetGameObject();
        if (root.IsDestroyed()) continue;
        Engine::UI::CanvasLayout::Resolve(*canvas);
        Engine::UI::Rect r = canvas->CanvasRect();
        float scale = canvas->Scale();
        PaintTree(root, ToImGui(r.Min * scale), ToImGui(r.Max * scale), scale, {});
    }
    _list = nullptr;
}

void Painter::FindPressed(Engine::Runtime& runtime) {
    // What the game's own pointer routing saw this frame: the look follows what a click does.
    const Engine::UI::PointerRouter& pointers = runtime.Input().Pointers();
    _pressed = pointers.HeldDown(DesktopInput::MouseFingerId);
    _hovered = pointers.Hovered();
}

void Painter::PaintWorldLabels(Engine::Runtime& runtime) {
    _labels.clear();
    Engine::Camera* camera = Engine::Camera::Main(runtime);
    if (!camera || &camera->GetRuntime() != &runtime || camera->TargetTexture) return;
    float pixelHeight = float(camera->PixelHeight()), pixelWidth = float(camera->PixelWidth());
    if (pixelHeight <= 0 || pixelWidth <= 0) return;
    float focal = pixelHeight / (2 * std::tan(camera->FieldOfView * 0.5f * 3.14159265f / 180.0f));
    float screenScale = std::clamp(pixelHeight / ReferenceScreenHeight, 0.75f, 2.0f);

    auto visit = [&](const Engine::Scene& scene) {
        for (const auto& o : scene.Objects()) {
            GameObject& obj = *o;
            if (obj.IsDestroyed() || !obj.IsActiveInHierarchy()) continue;
            auto* text = obj.GetComponent<Engine::UI::Text>();
            if (!text || !text->Enabled() || text->Value.empty() || text->EffectiveAlpha() <= 0) continue;
            if (Engine::UI::Canvas::RootOf(obj)) continue;  // painted with its canvas
            Engine::Vector3 p = camera->WorldToScreenPoint(obj.GetTransform().Position());
            if (!(p.z > camera->NearClipPlane) || !std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            float worldScale = 1;
            for (const Engine::Transform* t = &obj.GetTransform(); t; t = t->Parent()) worldScale *= std::abs(t->LocalScale().y);
            float px = std::clamp(WorldLabelHeight * focal / p.z, MinWorldLabelPx * screenScale, MaxWorldLabelPx * screenScale);
            px *= std::min(worldScale, 1.0f);  // grows in from nothing
            if (px < MinLabelPx) continue;
            // Loose culling: a label just off the edge may still reach in.
            float margin = px * 8;
            if (p.x < -margin || p.x > pixelWidth + margin || p.y < -margin || p.y > pixelHeight + margin) continue;
            // Camera screen points run up from the bottom; the interface's run down.
            _labels.push_back(WorldLabel{text, ToImGui(Engine::Vector2(p.x, pixelHeight - p.y)), p.z, px});
        }
    };
    for (Engine::Scene* scene : _scenes.Scenes(runtime.Scenes())) visit(*scene);
    visit(runtime.Scenes().KeepAcrossLoadsScene());

    // Far labels first, so nearer ones cover them.
    std::sort(_labels.begin(), _labels.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.Distance > b.Distance; });
    for (const WorldLabel& l : _labels) {
        _placer.Open();
        PaintText(*l.Label, l.Position, l.Position, l.FontPx * _toImGui.y, {}, true);
        _placer.Close(Engine::UI::WorldWidget::FloatingTextPriority, l.Distance);
    }
}

void Painter::PaintTree(GameObject& obj, ImVec2 min, ImVec2 max, float scale, Inherited in) {
    using namespace Engine::UI;
    if (obj.IsDestroyed() || !obj.IsActiveSelf()) return;
    if (auto* rt = obj.GetComponent<RectTransform>()) {
        min = ToImGui(rt->ScreenRect().Min);
        max = ToImGui(rt->ScreenRect().Max);
    }
    auto enabled = [](auto* c) { return c && c->Enabled() ? c : nullptr; };
    const Gradient* gradient = enabled(obj.GetComponent<Gradient>());
    const Image* image = enabled(obj.GetComponent<Image>());
    const Button* button = enabled(obj.GetComponent<Button>());
    const Toggle* toggle = enabled(obj.GetComponent<Toggle>());
    const Slider* slider = enabled(obj.GetComponent<Slider>());
    const ListView* list = enabled(obj.GetComponent<ListView>());
    const Text* text = enabled(obj.GetComponent<Text>());

    if (gradient) {
        ImU32 a = SpriteShapes::Pack(Look(gradient->StartColor, in)), b = SpriteShapes::Pack(Look(gradient->EndColor, in));
        if (gradient->Direction == GradientDirection::Vertical)
            _list->AddRectFilledMultiColor(min, max, a, a, b, b);
        else if (gradient->Direction == GradientDirection::VerticalBottomUp)
            _list->AddRectFilledMultiColor(min, max, b, b, a, a);
        else
            _list->AddRectFilledMultiColor(min, max, a, b, b, a);
    }
    if (button) {
        in.Greyed |= !button->Interactable || button->Dimmed;
        PaintButton(*button, image, obj, min, max, in);
    } else if (toggle) {
        in.Greyed |= !toggle->Interactable;
        PaintToggle(*toggle, image, obj, min, max, in);
    } else if (image) {
        PaintImage(*image, obj, min, max, Look(image->Color, in));
    }
    if (slider) PaintSlider(*slider, min, max, in);
    if (text) {
        float boxHeight = (max.y - min.y) / (scale * _toImGui.y);
        float growth = std::clamp(boxHeight / LabelGrowsFromHeight, 1.0f, MaxLabelGrowth);
        const float preferred = text->FontSize > 0 ? text->FontSize : LabelFontPx * growth;
        PaintText(*text, min, max, preferred * scale * _toImGui.y, in, text->Material == "outline");
    }

    const bool clips = list || enabled(obj.GetComponent<RectMask>());
    if (clips) _list->PushClipRect(min, max, true);
    for (Engine::Transform* child : obj.GetTransform().Children()) PaintTree(child->GetGameObject(), min, max, scale, in);
    if (clips) _list->PopClipRect();
}

void Painter::PaintImage(const Engine::UI::Image& image, const GameObject& obj, ImVec2 min, ImVec2 max,
                         const Color& color) {
    float fill = image.FillAmount();
    if (fill <= 0 || color.A <= 0) return;
    if (image.RenderTextureId != 0) {
        unsigned texture = _textureLookup ? _textureLookup(_textureContext, image.RenderTextureId) : 0;
        // GL pictures run up from the bottom row. Until a camera has drawn one, the sprite
        // stands in.
        if (texture) {
            _list->AddImage(ImTextureID(uintptr_t(texture)), min, max, ImVec2(0, 1), ImVec2(1, 0),
                            SpriteShapes::Pack(color));
            return;
        }
        if (image.SpriteId.empty()) return;
    }
    SpriteLook look = SpriteShapes::Find(image.SpriteId);
    // Filled from the left: Image carries no fill method, and bars are what the game fills.
    bool clipped = fill < 1;
    if (clipped) _list->PushClipRect(min, ImVec2(min.x + (max.x - min.x) * fill, max.y), true);
    if (look.Shape == SpriteShape::None)
        _list->AddRectFilled(min, max, SpriteShapes::Pack(color));
    else
        SpriteShapes::Draw(*_list, look, min, max, color, obj.GetTransform().EulerAngles().z * 3.14159265f / 180.0f);
    if (clipped) _list->PopClipRect();
}

void Painter::PaintButton(const Engine::UI::Button& button, const Engine::UI::Image* image, const GameObject& obj,
                          ImVec2 min, ImVec2 max, const Inherited& in) {
    bool pressed = _pressed == &obj && button.Interactable;
    bool hovered = !pressed && _hovered == &obj && button.Interactable && !in.Greyed;
    if (pressed) {
        // Sinks a little and darkens while held.
        float dx = (max.x - min.x) * 0.03f, dy = (max.y - min.y) * 0.04f;
        min = ImVec2(min.x + dx, min.y + dy);
        max = ImVec2(max.x - dx, max.y - dy);
    }
    float shade = pressed ? 0.78f : hovered ? 1.18f : 1.0f;
    float rounding = std::min(max.x - min.x, max.y - min.y) * 0.2f;
    if (image) {
        PaintImage(*image, obj, min, max, Look(Scaled(image->Color, shade), in));
        if (hovered) _list->AddRect(min, max, SpriteShapes::Pack(HoverRimColor), rounding, 0, 2.5f);
        return;
    }
    Color face = Look(Scaled(ButtonColor, shade), in);
    _list->AddRectFilled(ImVec2(min.x, min.y + 3), ImVec2(max.x, max.y), SpriteShapes::Pack(Scaled(face, 0.6f)), rounding);
    _list->AddRectFilled(min, ImVec2(max.x, max.y - 3), SpriteShapes::Pack(face), rounding);
    if (hovered) _list->AddRect(min, ImVec2(max.x, max.y - 3), SpriteShapes::Pack(HoverRimColor), rounding, 0, 2.5f);
}

void Painter::PaintToggle(const Engine::UI::Toggle& toggle, const Engine::UI::Image* image, const GameObject& obj,
                          ImVec2 min, ImVec2 max, const Inherited& in) {
    if (image) {
        // A toggle with a look of its own (a tab): bright when on.
        PaintImage(*image, obj, min, max, Look(Scaled(image->Color, toggle.IsOn() ? 1.0f : 0.62f), in));
        return;
    }
    // A switch: a pill with its knob at the right when on.
    float h = std::min(max.y - min.y, (max.x - min.x) * 0.5f);
    if (h <= 0) return;
    float cy = (min.y + max.y) * 0.5f, cx = (min.x + max.x) * 0.5f;
    ImVec2 a(cx - h, cy - h * 0.5f), b(cx + h, cy + h * 0.5f);
    _list->AddRectFilled(a, b, SpriteShapes::Pack(Look(toggle.IsOn() ? ToggleOnColor : ToggleOffColor, in)), h * 0.5f);
    float knobX = toggle.IsOn() ? b.x - h * 0.5f : a.x + h * 0.5f;
    _list->AddCircleFilled(ImVec2(knobX, cy), h * 0.42f, SpriteShapes::Pack(Look(KnobColor, in)));
}

void Painter::PaintSlider(const Engine::UI::Slider& slider, ImVec2 min, ImVec2 max, const Inherited& in) {
    float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0) return;
    float trackH = std::max(h * 0.45f, std::min(h, 4.0f));
    float cy = (min.y + max.y) * 0.5f;
    ImVec2 a(min.x, cy - trackH * 0.5f), b(max.x, cy + trackH * 0.5f);
    float rounding = trackH * 0.5f;
    _list->AddRectFilled(a, b, SpriteShapes::Pack(Look(TrackColor, in)), rounding);
    float t = slider.NormalizedValue();
    float end = a.x + w * t;
    if (t > 0) _list->AddRectFilled(a, ImVec2(end, b.y), SpriteShapes::Pack(Look(SliderFillColor, in)), rounding);
    // Only a slider the player can drag gets a knob; the rest are bars.
    if (slider.Interactable) {
        bool usable = !in.Greyed;
        _list->AddCircleFilled(ImVec2(end, cy), h * 0.5f, SpriteShapes::Pack(usable ? KnobColor : Greyed(KnobColor)));
    }
}

void Painter::PaintText(const Engine::UI::Text& text, ImVec2 min, ImVec2 max, float preferredPx, const Inherited& in,
                        bool outline) {
    if (text.Value.empty() || !(text.Alpha > 0) || !_measure.Regular || !(preferredPx > 0)) return;
    RichText::Parse(text.Value, text.TextColor, _spans);
    if (text.Bold)
        for (TextSpan& span : _spans) span.Bold = true;
    _layout.Build(_spans, _measure, preferredPx);
    float size = _layout.FitSize(preferredPx, preferredPx, (max.x - min.x) * FitWidth, (max.y - min.y) * FitHeight);
    if (size < MinLabelPx) return;
    if (size < preferredPx) _layout.Build(_spans, _measure, size);

    float lineH = TextLayout::LineHeight * size;
    float top = (min.y + max.y - _layout.Height()) * 0.5f;
    float centreX = (min.x + max.x) * 0.5f;
    const auto& widths = _layout.LineWidths();
    size_t links = 0;
    for (const TextLayout::Placed& piece : _layout.Pieces()) {
        const TextSpan& span = _spans[piece.Span];
        float x = std::round(centreX - widths[size_t(piece.Line)] * 0.5f + piece.X);
        float y = std::round(top + float(piece.Line) * lineH);
        if (!span.Link.empty()) {
            // One region per piece, in screen pixels, reusing the label's storage.
            if (links == text.LinkRegions.size()) text.LinkRegions.emplace_back();
            Engine::UI::LinkRegion& r = text.LinkRegions[links++];
            if (r.Id != span.Link) r.Id.assign(span.Link.data(), span.Link.size());
            r.Min = Engine::Vector2(x / _toImGui.x, y / _toImGui.y);
            r.Max = Engine::Vector2((x + piece.Width) / _toImGui.x, (y + lineH) / _toImGui.y);
            _list->AddLine(ImVec2(x, y + lineH * 0.92f), ImVec2(x + piece.Width, y + lineH * 0.92f),
                           SpriteShapes::Pack(Look(span.Color, in)), std::max(1.0f, size * 0.06f));
        }
        Color color = Look(span.Color, in);
        color.A *= text.Alpha;
        if (!(color.A > 0)) continue;
        if (span.Type == TextSpan::Kind::Icon) {
            // Known icons keep their own colours; an unknown one takes the text's.
            Color tint = span.Icon.Shape == SpriteShape::Unknown ? color : Look(Color{1, 1, 1, span.Color.A * text.Alpha}, in);
            float icon = TextLayout::IconSize * size;
            ImVec2 a(x + (piece.Width - icon) * 0.5f, y + (lineH - icon) * 0.5f);
            SpriteShapes::Draw(*_list, span.Icon, a, ImVec2(a.x + icon, a.y + icon), tint);
            continue;
        }
        ImFont* font = _measure.FontFor(span.Bold);
        const char* begin = span.Text.data();
        const char* end = begin + span.Text.size();
        if (outline) {
            float o = std::max(1.0f, std::round(size * 0.06f));
            ImU32 rim = SpriteShapes::Pack(OutlineColor, color.A);
            for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(o, o)})
                _list->AddText(font, size, ImVec2(x + d.x, y + d.y), rim, begin, end);
        }
        ImU32 col = SpriteShapes::Pack(color);
        _list->AddText(font, size, ImVec2(x, y), col, begin, end);
        if (span.Bold && !_measure.Bold) _list->AddText(font, size, ImVec2(x + 1, y), col, begin, end);
    }
    text.LinkRegions.resize(links);
}

}  // namespace

void InterfacePainter::LoadFonts() { ThePainter().LoadFonts(); }

void InterfacePainter::Paint(Engine::Runtime& runtime) { ThePainter().Paint(runtime); }

void InterfacePainter::SetTextureLookup(TextureLookup lookup, void* context) {
    ThePainter()._textureLookup = lookup;
    ThePainter()._textureContext = context;
}

}  // namespace App::Desktop
