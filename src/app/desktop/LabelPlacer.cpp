/*
 * Keeps labels drawn into one ImGui draw list from covering each other by editing their vertices
 * afterwards. Begin starts a pass, an Open and Close pair around a label's drawing records its
 * vertex range and bounds, and Place then lifts or hides labels. Ranges are indices, so they
 * survive the vertex buffer growing between labels.
 */
#include "app/desktop/LabelPlacer.h"

#include <algorithm>
#include <cfloat>

namespace App::Desktop {
namespace {

bool Overlap(ImVec2 aMin, ImVec2 aMax, ImVec2 bMin, ImVec2 bMax) {
    // Strict comparisons: boxes that only share an edge do not overlap.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

void LabelPlacer::Begin(ImDrawList& list) {
    _list = &list;
    _open = -1;
    _labels.clear();
}

void LabelPlacer::Open() {
    if (_list) _open = _list->VtxBuffer.Size;
}

void LabelPlacer::Close(int priority, float depth) {
    if (!_list || _open < 0) return;
    Label l;
    l.VtxBegin = _open;
    l.VtxEnd = _list->VtxBuffer.Size;
    _open = -1;
    // A label that drew nothing has no bounds and must not block others.
    if (l.VtxEnd <= l.VtxBegin) return;
    l.Order = priority;
    l.Depth = depth;
    l.Min = ImVec2(FLT_MAX, FLT_MAX);
    l.Max = ImVec2(-FLT_MAX, -FLT_MAX);
    for (int i = l.VtxBegin; i < l.VtxEnd; ++i) {
        const ImVec2& p = _list->VtxBuffer[i].pos;
        l.Min = ImVec2(std::min(l.Min.x, p.x), std::min(l.Min.y, p.y));
        l.Max = ImVec2(std::max(l.Max.x, p.x), std::max(l.Max.y, p.y));
    }
    _labels.push_back(l);
}

void LabelPlacer::Place() {
    if (!_list) return;
    _order.clear();
    for (int i = 0; i < int(_labels.size()); ++i) _order.push_back(i);
    // Most important first; among equals the nearer, then the one drawn first (a steady order).
    std::sort(_order.begin(), _order.end(), [this](int a, int b) {
        const Label &la = _labels[size_t(a)], &lb = _labels[size_t(b)];
        if (la.Order != lb.Order) return la.Order > lb.Order;
        if (la.Depth != lb.Depth) return la.Depth < lb.Depth;
        return a < b;
    });
    _kept.clear();
    for (int index : _order) {
        Label& l = _labels[size_t(index)];
        l.Lift = 0;
        l.Hidden = true;
        // Each lift is tested on the next turn; a label still blocked on the last one stays
        // hidden.
        for (int attempt = 0; attempt <= MostLifts; ++attempt) {
            const Label* blocker = nullptr;
            for (int k : _kept) {
                const Label& other = _labels[size_t(k)];
                if (Overlap(l.PlacedMin(), l.PlacedMax(), other.PlacedMin(), other.PlacedMax())) {
                    blocker = &other;
                    break;
                }
            }
            if (!blocker) {
                l.Hidden = false;
                // Measured from the unlifted bottom, so it replaces the earlier lift: with Max.y
                // 100 and the blocker's top at 80, Lift is 20 + Gap.
                break;
            }
            // Just above what is in the way.
            l.Lift = l.Max.y - blocker->PlacedMin().y + Gap;
        }
        if (!l.Hidden) _kept.push_back(index);
    }
    for (const Label& l : _labels) {
        if (!l.Hidden && l.Lift == 0) continue;
        for (int i = l.VtxBegin; i < l.VtxEnd; ++i) {
            ImDrawVert& v = _list->VtxBuffer[i];
            // Hiding clears only the alpha, as removing vertices would break the list's indices.
            if (l.Hidden)
                v.col &= ~IM_COL32_A_MASK;
            else
                v.pos.y -= l.Lift;
        }
    }
}

}  // namespace App::Desktop
