/*
 * Computes element rectangles by handing each parent's rectangle down to its children. ResolveTree
 * stores the results for a whole tree, while RectBelow works out a single object's rectangle and
 * stores nothing. Both begin with the root canvas's CanvasRect().
 */
#include "engine/ui/CanvasLayout.h"

#include "engine/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {
namespace {

// Climbs to the root first and resolves on the way back down. The root's own RectTransform is not
// applied; with a null root, the parentless ancestor resolves against rootRect.
Rect RectBelow(const GameObject& obj, const GameObject* root, const Rect& rootRect) {
    if (&obj == root) return rootRect;
    const Transform* parent = obj.GetTransform().Parent();
    Rect parentRect = parent ? RectBelow(parent->GetGameObject(), root, rootRect) : rootRect;
    auto* rt = obj.GetComponent<RectTransform>();
    return rt ? rt->Resolve(parentRect) : parentRect;
}

}  // namespace

void CanvasLayout::ResolveTree(GameObject& obj, const Rect& rect, float scale) {
    if (auto* rt = obj.GetComponent<RectTransform>()) {
        rt->_layoutRect = rect;
        // Canvas units times scale give pixels: a corner at (100, 50) with scale 1.5 lands at
        // (150, 75).
        rt->_screenRect = Rect{rect.Min * scale, rect.Max * scale};
    }
    for (Transform* child : obj.GetTransform().Children()) {
        GameObject& c = child->GetGameObject();
        if (c.IsDestroyed()) continue;
        auto* rt = c.GetComponent<RectTransform>();
        ResolveTree(c, rt ? rt->Resolve(rect) : rect, scale);
    }
}

void CanvasLayout::Resolve(Canvas& canvas) {
    Canvas* root = Canvas::RootOf(canvas.GetGameObject());
    ResolveTree(root->GetGameObject(), root->CanvasRect(), root->Scale());
}

void CanvasLayout::ResolveAll(Runtime& runtime) {
    for (const Ref<Canvas>& ref : Canvas::EnabledCanvases(runtime)) {
        Canvas* c = ref.Get();
        // Nested canvases are skipped because their root's walk already covers them.
        if (c && &c->GetRuntime() == &runtime && c->IsRoot()) ResolveTree(c->GetGameObject(), c->CanvasRect(), c->Scale());
    }
}

Rect CanvasLayout::RectOf(const GameObject& obj) {
    if (Canvas* root = Canvas::RootOf(obj)) return RectBelow(obj, &root->GetGameObject(), root->CanvasRect());
    const Screen& screen = obj.GetRuntime().GetScreen();
    float w = screen.Width() > 0 ? float(screen.Width()) : float(Screen::DefaultWidth);
    float h = screen.Height() > 0 ? float(screen.Height()) : float(Screen::DefaultHeight);
    return RectBelow(obj, nullptr, Rect{Vector2(0.0f), Vector2(w, h)});
}

}  // namespace Engine::UI
