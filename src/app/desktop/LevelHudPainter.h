#pragma once
#include "app/desktop/LabelPlacer.h"
#include "app/desktop/RichText.h"
#include "app/desktop/TextLayout.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldWidget.h"

#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class Runtime;
class SceneManager;
}  // namespace Engine

namespace App::Desktop {

// Paints the level's world widgets: displays anchored at objects, seen by the main camera (meters,
// counters, badges, rings on the ground). They are sized by distance (within limits) and drawn
// far before near, into the draw list given (the background one, below the interface). The
// widgets found are cached and looked for again only when the open scenes or their objects
// change; a steady frame allocates nothing.
class LevelHudPainter {
public:
    // The dark track behind every bar.
    static constexpr Engine::Color BarBackColor{0.08f, 0.07f, 0.06f, 0.72f};
    // The fill of a meter at `fraction` (0..1): green when whole, red when nearly gone.
    static Engine::Color HealthColor(float fraction);
    // The fill of a countdown (processing, loading) bar.
    static constexpr Engine::Color ProgressColor{0.98f, 0.68f, 0.2f, 1};
    // A ring on the ground, over a darker rim.
    static constexpr Engine::Color RingColor{1.0f, 0.93f, 0.45f, 0.95f};

    // `font` draws the text (nothing is drawn without it); `bold` may be null. `toImGui` turns
    // the engine's screen pixels into ImGui's display units. With `placer`, every display is
    // handed to it as one label (the caller places them once all the level's labels are in);
    // without, they are placed among themselves here.
    void Paint(Engine::Runtime& runtime, ImDrawList& list, ImFont* font, ImFont* bold, ImVec2 toImGui,
               LabelPlacer* placer = nullptr);
    // The labels of the last frame painted without a placer of the caller's.
    const LabelPlacer& OwnPlacer() const { return _ownPlacer; }

private:
    struct Panel {
        const Engine::UI::WorldWidget* Source = nullptr;
        ImVec2 At;  // ImGui units: the widget's anchor
        float Depth = 0;
        float Size = 0;  // the panel's text height, ImGui units
    };
    class FontMeasurer final : public TextMeasurer {
    public:
        ImFont* Regular = nullptr;
        ImFont* Bold = nullptr;
        ImFont* FontFor(bool bold) const { return bold && Bold ? Bold : Regular; }
        float Width(std::string_view text, bool bold, float fontSize) const override;
    };

    bool ScenesChanged(Engine::Runtime& runtime) const;
    void Refresh(Engine::Runtime& runtime);
    void Collect(const Engine::Camera& camera, ImVec2 toImGui);
    void DrawMeter(const Panel& p);
    void DrawCounter(const Panel& p);
    void DrawBadge(const Panel& p);
    void DrawBar(ImVec2 min, ImVec2 max, float fraction, const Engine::Color& fill, const std::string& text,
                 float textPx);
    void DrawPanel(const Panel& p);
    // A ring on the ground round `centre`, as the camera sees it; nothing when part of it is behind.
    void DrawRing(const Engine::Camera& camera, const Engine::Vector3& centre, float radius, ImVec2 toImGui);
    void DrawSymbol(const std::string& symbol, ImVec2 centre, float size);
    void DrawLogIcon(ImVec2 centre, float size);
    // Lays `text` out at `px`; answers its width (0 when there is nothing to draw).
    float Layout(const std::string& text, float px);
    // Draws the last layout centred on `centre`, with a dark shadow under it.
    void DrawLayout(ImVec2 centre);

    // What the displays were looked for in: the scenes and their generation then.
    const Engine::SceneManager* _scenes = nullptr;
    uint64_t _generation = 0;
    std::vector<Engine::Ref<Engine::UI::WorldWidget>> _found;
    std::vector<Panel> _panels;
    std::vector<TextSpan> _spans;
    TextLayout _layout;
    FontMeasurer _measure;
    ImDrawList* _list = nullptr;
    LabelPlacer _ownPlacer;
};

}  // namespace App::Desktop
