/*
 * Keeps one shared list of enabled canvases and converts between screen pixels and canvas units.
 * OnEnable and OnDisable maintain the list, and EnabledCanvases puts it in draw order when asked.
 * CanvasRect and ScreenToCanvas both go through Scale, which is computed afresh on each call, so a
 * resized screen or a changed setting takes effect without any notification.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {
std::vector<Ref<Canvas>> g_enabled;
uint64_t g_nextSerial = 1;
}  // namespace

namespace {
// A headless run without a screen size lays out on the default screen.
Vector2 ScreenSize() {
    float w = Screen::Width() > 0 ? float(Screen::Width()) : float(Screen::DefaultWidth);
    float h = Screen::Height() > 0 ? float(Screen::Height()) : float(Screen::DefaultHeight);
    return {w, h};
}
bool Usable(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

float Canvas::Scale() const {
    float scale = ScaleFactor;
    if (ScaleWithScreenSize) {
        const Vector2 screen = ScreenSize();
        if (!Usable(ReferenceResolution.x) || !Usable(ReferenceResolution.y)) return 1.0f;
        float match = std::isfinite(MatchWidthOrHeight) ? std::clamp(MatchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
        float logWidth = std::log2(screen.x / ReferenceResolution.x);
        float logHeight = std::log2(screen.y / ReferenceResolution.y);
        // Screen 3840x1080 against reference 1920x1080 gives logs 1 and 0; a match of 0.5 blends
        // them to 0.5, a scale of about 1.41.
        scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return Usable(scale) ? scale : 1.0f;
}

Rect Canvas::CanvasRect() const { return Rect{Vector2(0.0f), ScreenSize() / Scale()}; }

bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject& obj) {
    Canvas* found = nullptr;
    // Starts at the object itself and overwrites on the way up, so the last canvas found is the
    // outermost.
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::DrawsBelow(const Canvas& other) const {
    if (SortOrder != other.SortOrder) return SortOrder < other.SortOrder;
    return _enableSerial < other._enableSerial;
}

const std::vector<Ref<Canvas>>& Canvas::EnabledCanvases() {
    // Insertion sort: stable, in place, and the list is short and nearly sorted.
    for (size_t i = 1; i < g_enabled.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            Canvas* a = g_enabled[j - 1].Get();
            Canvas* b = g_enabled[j].Get();
            // Entries can be null here: only OnEnable and OnDisable drop dead references, so
            // callers check Get() too.
            if (!a || !b || !b->DrawsBelow(*a)) break;
            std::swap(g_enabled[j - 1], g_enabled[j]);
        }
    }
    return g_enabled;
}

void Canvas::OnEnable() {
    // A fresh serial each time puts a re-enabled canvas above others of equal SortOrder.
    _enableSerial = g_nextSerial++;
    std::erase_if(g_enabled, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
    g_enabled.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(g_enabled, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

}  // namespace Engine::UI
