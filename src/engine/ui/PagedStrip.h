#pragma once
#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerDrag.h"

namespace Engine::UI {

// A horizontal strip of pages, one viewport wide each: its object's children are the pages,
// laid side by side. A drag (mouse or finger) moves the strip with the pointer; at the
// release it settles on the nearest page, or on the next one in the direction of a quick
// flick. Clip it with a RectMask.
class PagedStrip : public Component {
public:
    PagedStrip() { _usesUpdate = true; }

    // Canvas pixels per second above which a release turns the page.
    float FlickSpeed = 600;
    // How fast the strip settles: the share of the distance left after one second.
    float SettleRate = 0.0001f;
    bool DragEnabled = true;

    int PageCount() const;
    int CurrentPage() const { return _page; }
    // Clamped to the pages; `animate` false jumps there.
    void SetPage(int page, bool animate = true);
    Rx::Observable<int> PageChanged() const { return _pageChanged.AsObservable(); }
    // Canvas pixels scrolled from the first page's left edge.
    float Offset() const { return _offset; }

    void BeginDrag();
    void Drag(float deltaX, float deltaSeconds);
    void EndDrag();
    bool IsDragging() const { return _dragging; }

protected:
    void Update() override;

private:
    float PageWidth() const;
    void Layout();
    void ReadPointer(float deltaSeconds);

    int _page = 0;
    float _offset = 0;
    float _velocity = 0;
    bool _dragging = false;
    PointerDrag _pointer;
    Rx::Subject<int> _pageChanged;
};

}  // namespace Engine::UI
