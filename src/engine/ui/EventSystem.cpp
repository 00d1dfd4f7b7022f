/*
 * Finds the interface element under a screen point and operates its control. Find goes through the
 * enabled root canvases from the top one down, Topmost picks the target within one of them, and
 * ControlOf climbs from that target to the component that handles it. RaycastAt reports the result
 * as it is, while TapAt also presses the control. Rectangles are resolved during the walk, so a
 * hit does not depend on an earlier CanvasLayout pass.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine::UI {

namespace {
// The event system serving one runtime.
struct Serving {
    Ref<EventSystem> System;
};
}  // namespace

EventSystem* EventSystem::Current(Runtime& runtime) { return runtime.Service<Serving>().System.Get(); }

void EventSystem::OnEnable() {
    Ref<EventSystem>& serving = GetRuntime().Service<Serving>().System;
    // Claimed only while vacant, so a system enabled later does not displace the one that serves.
    if (!serving) serving = Ref<EventSystem>(this);
}

void EventSystem::OnDisable() {
    Ref<EventSystem>& serving = GetRuntime().Service<Serving>().System;
    // Disabling a system that is not the serving one must leave the serving one in place.
    if (serving.Get() == this) serving.Reset();
}
namespace {

bool IsControl(const Component& c) {
    return dynamic_cast<const Button*>(&c) || dynamic_cast<const Toggle*>(&c) || dynamic_cast<const Slider*>(&c);
}

bool IsRaycastTarget(const GameObject& obj) {
    for (auto& c : obj.Components()) {
        if (!c->Enabled() || !c->IsAlive()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            // An image with RaycastTarget off does not settle the matter: a control further on in
            // the same object can still make it a target.
            if (image->RaycastTarget) return true;
        } else if (IsControl(*c)) {
            return true;
        }
    }
    return false;
}

// Topmost target in the subtree of `obj` (whose rectangle is `rect`) under `point`.
GameObject* Topmost(GameObject& obj, const Rect& rect, const Vector2& point) {
    // A list shows its cells only inside its own rectangle; a cell scrolled past the edge
    // must not take the pointer from what is drawn there.
    if (obj.GetComponent<ListView>() && !rect.Contains(point)) return nullptr;
    const auto& children = obj.GetTransform().Children();
    // Goes from the last sibling to the first, since later ones are drawn above. Children are
    // tried before the object itself and without checking its rectangle, so a child that sticks
    // out of its parent can still be hit.
    for (size_t i = children.size(); i-- > 0;) {
        GameObject& child = children[i]->GetGameObject();
        // A child that is switched off takes its whole subtree out of the search.
        if (!child.IsActiveSelf() || child.IsDestroyed()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (GameObject* hit = Topmost(child, rt ? rt->Resolve(rect) : rect, point)) return hit;
    }
    return IsRaycastTarget(obj) && rect.Contains(point) ? &obj : nullptr;
}

// Climbs from the target up to and including the canvas root, so an image inside a button leads to
// that button. Disabled controls are passed over, but one that is merely not interactable is still
// returned, and the caller decides what to do with it.
Component* ControlOf(GameObject& target, const GameObject& root) {
    for (Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        for (auto& c : t->GetGameObject().Components())
            if (c->Enabled() && c->IsAlive() && IsControl(*c)) return c.get();
        if (&t->GetGameObject() == &root) break;
    }
    return nullptr;
}

// Every target in the subtree under `point`, topmost first.
void AllUnder(GameObject& obj, const Rect& rect, const Vector2& point, std::vector<GameObject*>& out) {
    if (obj.GetComponent<ListView>() && !rect.Contains(point)) return;
    const auto& children = obj.GetTransform().Children();
    for (size_t i = children.size(); i-- > 0;) {
        GameObject& child = children[i]->GetGameObject();
        if (!child.IsActiveSelf() || child.IsDestroyed()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        AllUnder(child, rt ? rt->Resolve(rect) : rect, point, out);
    }
    // Added after the children, which keeps the list topmost first.
    if (IsRaycastTarget(obj) && rect.Contains(point)) out.push_back(&obj);
}

struct Found {
    PointerHit Hit;
    Component* Control = nullptr;
};

Found Find(Runtime& runtime, const Vector2& screenPoint) {
    const auto& canvases = Canvas::EnabledCanvases(runtime);
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i].Get();
        // Content of a nested canvas is reached through its root, so visiting it here as well
        // would test it twice.
        if (!canvas || &canvas->GetRuntime() != &runtime || !canvas->IsRoot()) continue;
        GameObject& root = canvas->GetGameObject();
        // Each canvas has its own scale, so the point is converted per canvas: pixel 300 at scale
        // 1.5 is unit 200.
        Vector2 point = canvas->ScreenToCanvas(screenPoint);
        if (GameObject* target = Topmost(root, canvas->CanvasRect(), point)) {
            Found f;
            f.Hit.Target = target;
            // May stay null for plain decoration. The search ends here all the same, so decoration
            // hides the canvases below it.
            f.Control = ControlOf(*target, root);
            f.Hit.Handler = f.Control;
            if (f.Control) f.Hit.Control = &f.Control->GetGameObject();
            return f;
        }
    }
    return {};
}

}  // namespace

PointerHit EventSystem::RaycastAt(Runtime& runtime, const Vector2& screenPoint) { return Find(runtime, screenPoint).Hit; }

void EventSystem::RaycastAll(Runtime& runtime, const Vector2& screenPoint, std::vector<GameObject*>& out) {
    out.clear();
    const auto& canvases = Canvas::EnabledCanvases(runtime);
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i].Get();
        if (!canvas || &canvas->GetRuntime() != &runtime || !canvas->IsRoot()) continue;
        AllUnder(canvas->GetGameObject(), canvas->CanvasRect(), canvas->ScreenToCanvas(screenPoint), out);
    }
}

PointerHit EventSystem::TapAt(Runtime& runtime, const Vector2& screenPoint) {
    // A tap between frames finds what was made since the last one started, as a frame's input would.
    runtime.StartPending();
    Found f = Find(runtime, screenPoint);
    if (auto* button = dynamic_cast<Button*>(f.Control)) {
        // Follows the order of a real pointer: press, release, then click. A button that refuses
        // the press gets neither of the others, and Activated stays false.
        if (button->Press(screenPoint)) {
            f.Hit.Activated = true;
            button->Release();
            button->Click();
        }
    } else if (auto* toggle = dynamic_cast<Toggle*>(f.Control)) {
        f.Hit.Activated = toggle->Press();
    } else if (auto* slider = dynamic_cast<Slider*>(f.Control)) {
        if (slider->IsUsable()) {
            MoveSliderTo(*slider, screenPoint);
            f.Hit.Activated = true;
        }
    }
    return f.Hit;
}

// A null handler fails all three casts and gives false, so a hit without a control can be passed
// in directly.
bool EventSystem::IsUsable(const Component* handler) {
    if (auto* button = dynamic_cast<const Button*>(handler)) return button->IsUsable();
    if (auto* toggle = dynamic_cast<const Toggle*>(handler)) return toggle->Interactable && toggle->IsActiveAndEnabled();
    if (auto* slider = dynamic_cast<const Slider*>(handler)) return slider->IsUsable();
    return false;
}

void EventSystem::MoveSliderTo(Slider& slider, const Vector2& screenPoint) {
    Canvas* canvas = Canvas::RootOf(slider.GetGameObject());
    Rect r = CanvasLayout::RectOf(slider.GetGameObject());
    // RectOf answers in canvas units, so the point has to be converted too. Without a canvas,
    // RectOf uses the screen at scale 1 and pixels already match.
    float x = canvas ? canvas->ScreenToCanvas(screenPoint).x : screenPoint.x;
    float width = r.Size().x;
    // A slider spanning x 100 to 300 touched at 150 gets 0.25. Zero width gives 0 rather than a
    // division by zero; a point beyond either end is passed on outside 0..1.
    slider.SetNormalizedValue(width > 0 ? (x - r.Min.x) / width : 0.0f);
}

bool EventSystem::IsPointerOverInterface(const Vector2& screenPoint) const {
    return RaycastAt(GetRuntime(), screenPoint).OverInterface();
}

PointerHit EventSystem::Tap(const Vector2& screenPoint) { return TapAt(GetRuntime(), screenPoint); }

}  // namespace Engine::UI
