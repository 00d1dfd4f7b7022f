/*
 * Works out how large a canvas is on the current screen and keeps each runtime's list of enabled
 * canvases in drawing order. OnEnable stamps a serial and appends the canvas to the runtime's
 * list, OnDisable takes it out, and EnabledCanvases sorts that list in place with DrawsBelow
 * before returning a reference to it. Layout and pointer conversion both divide by Scale(), which
 * is computed afresh on each call, so a new screen size shows up without any notification.
 */
#include "engine/ui/Canvas.h"

#include "engine/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {
// The enabled canvases of one runtime.
struct EnabledList {
    std::vector<Ref<Canvas>> Canvases;
    uint64_t NextSerial = 1;
};

// A headless run without a screen size lays out on the default screen.
Vector2 ScreenSize(const Screen& screen) {
    float w = screen.Width() > 0 ? float(screen.Width()) : float(Screen::DefaultWidth);
    float h = screen.Height() > 0 ? float(screen.Height()) : float(Screen::DefaultHeight);
    return {w, h};
}
bool Usable(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

float Canvas::Scale() const {
    float scale = ScaleFactor;
    if (ScaleWithScreenSize) {
        const Vector2 screen = ScreenSize(GetRuntime().GetScreen());
        // Leaves before the divisions below; the user's interface scale is then not applied
        // either.
        if (!Usable(ReferenceResolution.x) || !Usable(ReferenceResolution.y)) return 1.0f;
        // Tested for finiteness first, because std::clamp would pass not-a-number through.
        float match = std::isfinite(MatchWidthOrHeight) ? std::clamp(MatchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
        float logWidth = std::log2(screen.x / ReferenceResolution.x);
        float logHeight = std::log2(screen.y / ReferenceResolution.y);
        // Screen 3840x1080 against 1920x1080 gives logs 1 and 0; a match of 0.5 blends them to
        // 0.5, so the scale is about 1.41.
        scale = std::exp2(logWidth + (logHeight - logWidth) * match);
        float user = GetRuntime().GetScreen().InterfaceScale();
        if (user > 1 && Usable(scale)) {
            // On a 1920 pixel wide screen at scale 1 with a minimum width of 1280, a user scale of
            // 2 is cut to 1.5, which leaves exactly 1280 units.
            if (Usable(MinimumSize.x)) user = std::min(user, std::max(1.0f, screen.x / (scale * MinimumSize.x)));
            if (Usable(MinimumSize.y)) user = std::min(user, std::max(1.0f, screen.y / (scale * MinimumSize.y)));
        }
        scale *= user;
    }
    return Usable(scale) ? scale : 1.0f;
}

Rect Canvas::CanvasRect() const { return Rect{Vector2(0.0f), ScreenSize(GetRuntime().GetScreen()) / Scale()}; }

bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject& obj) {
    Canvas* found = nullptr;
    // The climb does not stop at the first canvas: later finds overwrite earlier ones, so the
    // outermost remains.
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::DrawsBelow(const Canvas& other) const {
    if (SortOrder != other.SortOrder) return SortOrder < other.SortOrder;
    // A canvas that was never enabled has serial 0 and so sorts below enabled ones of the same
    // SortOrder.
    return _enableSerial < other._enableSerial;
}

const std::vector<Ref<Canvas>>& Canvas::EnabledCanvases(Runtime& runtime) {
    std::vector<Ref<Canvas>>& enabled = runtime.Service<EnabledList>().Canvases;
    // Insertion sort: stable, in place, and the list is short and nearly sorted.
    for (size_t i = 1; i < enabled.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            Canvas* a = enabled[j - 1].Get();
            Canvas* b = enabled[j].Get();
            if (!a || !b || !b->DrawsBelow(*a)) break;
            std::swap(enabled[j - 1], enabled[j]);
        }
    }
    return enabled;
}

void Canvas::OnEnable() {
    EnabledList& list = GetRuntime().Service<EnabledList>();
    std::vector<Ref<Canvas>>& enabled = list.Canvases;
    // A fresh serial on each enabling lifts a re-enabled canvas above the others of its SortOrder.
    _enableSerial = list.NextSerial++;
    // Removing itself first keeps the canvas from being listed twice; dead references are dropped
    // in the same pass.
    std::erase_if(enabled, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
    enabled.emplace_back(this);
}

void Canvas::OnDisable() {
    std::vector<Ref<Canvas>>& enabled = GetRuntime().Service<EnabledList>().Canvases;
    std::erase_if(enabled, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

}  // namespace Engine::UI
