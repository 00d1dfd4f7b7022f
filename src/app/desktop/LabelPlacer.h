#pragma once
#include <imgui.h>

#include <vector>

namespace App::Desktop {

// Keeps the labels drawn in the level from covering one another. Each label is drawn as it
// comes (far before near) and marked with its vertex range; Place then goes through them by
// priority, most important first: a label that would cover one already kept is lifted above it
// (stacked), and one that still finds no room fades out. Moving and fading work on the drawn
// vertices, so a label is drawn once whatever happens to it. Buffers are kept between frames.
class LabelPlacer {
public:
    // Lifts tried before a label gives way; each goes just above the label in its way.
    static constexpr int MostLifts = 3;
    static constexpr float Gap = 2;  // ImGui units between stacked labels

    void Begin(ImDrawList& list);
    // Around the drawing of one label: what lies between the two calls is that label.
    void Open();
    // The higher `priority` keeps its place; among equals the nearer (smaller `depth`).
    void Close(int priority, float depth);
    // Resolves the overlaps and moves or fades the labels' vertices.
    void Place();

    struct Label {
        int VtxBegin = 0, VtxEnd = 0;
        int Order = 0;
        float Depth = 0;
        ImVec2 Min, Max;  // as drawn, before Place
        float Lift = 0;   // upward, set by Place
        bool Hidden = false;
        ImVec2 PlacedMin() const { return ImVec2(Min.x, Min.y - Lift); }
        ImVec2 PlacedMax() const { return ImVec2(Max.x, Max.y - Lift); }
    };
    // The labels of the last frame in the order they were drawn.
    const std::vector<Label>& Labels() const { return _labels; }

private:
    ImDrawList* _list = nullptr;
    int _open = -1;
    std::vector<Label> _labels;
    std::vector<int> _order;
    std::vector<int> _kept;
};

}  // namespace App::Desktop
