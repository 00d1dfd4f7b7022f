#pragma once
#include "engine/ui/RectTransform.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

// Resolves interface rectangles from a canvas down. A full pass is a walk with a few
// multiplications per element, so it simply runs again on demand; it allocates nothing.
// Objects without a RectTransform pass their parent's rectangle on.
class CanvasLayout {
public:
    // Every RectTransform in the tree of `canvas`'s root canvas.
    static void Resolve(Canvas& canvas);
    // Every enabled root canvas of `runtime`.
    static void ResolveAll(Runtime& runtime);
    // The rectangle of `obj` in canvas units, resolved now from its root canvas down (the
    // screen at scale 1 when it is under no canvas). Leaves the stored rectangles alone.
    static Rect RectOf(const GameObject& obj);

private:
    static void ResolveTree(GameObject& obj, const Rect& rect, float scale);
};

}  // namespace Engine::UI
