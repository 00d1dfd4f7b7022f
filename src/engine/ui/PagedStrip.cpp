/*
 * Keeps one horizontal offset in canvas units and derives the place of each page from it. During a
 * drag the pointer's moves change the offset directly; otherwise Update pulls it towards the
 * current page, so an animated SetPage leaves the movement to later frames. Update reads the
 * pointer, then settles, then lays out, so a release shows in the same frame.
 */
#include "engine/ui/PagedStrip.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

int PagedStrip::PageCount() const { return int(GetTransform().Children().size()); }

float PagedStrip::PageWidth() const { return std::max(CanvasLayout::RectOf(GetGameObject()).Size().x, 0.0f); }

void PagedStrip::SetPage(int page, bool animate) {
    const int last = std::max(PageCount() - 1, 0);
    page = std::clamp(page, 0, last);
    if (!animate) _offset = float(page) * PageWidth();
    if (page != _page) {
        _page = page;
        _pageChanged.OnNext(page);
    }
}

void PagedStrip::BeginDrag() {
    if (!DragEnabled) return;
    _dragging = true;
    _velocity = 0;
}

void PagedStrip::Drag(float deltaX, float deltaSeconds) {
    if (!_dragging) return;
    const float width = PageWidth();
    _offset = std::clamp(_offset - deltaX, 0.0f, width * float(std::max(PageCount() - 1, 0)));
    // Averages the new speed with the old, so older moves fade by half each time; a pointer going
    // left gives a positive velocity, as the offset grows.
    if (deltaSeconds > 0) _velocity = _velocity * 0.5f + (-deltaX / deltaSeconds) * 0.5f;
}

void PagedStrip::EndDrag() {
    if (!_dragging) return;
    _dragging = false;
    _pointer.Reset();
    const float width = PageWidth();
    if (!(width > 0)) return;
    int target = int(std::lround(_offset / width));
    // With a width of 400, a rightward flick at offset 440 rounds to page 1, which is already
    // behind, so the target becomes 2. At 640 rounding has given page 2, still ahead at 800, and
    // it stays.
    if (_velocity > FlickSpeed && float(target) * width <= _offset) ++target;
    if (_velocity < -FlickSpeed && float(target) * width >= _offset) --target;
    SetPage(target, true);
    _velocity = 0;
}

void PagedStrip::ReadPointer(float deltaSeconds) {
    Input& input = GetRuntime().Input();
    _pointer.Follow(
        GetGameObject(), input, _dragging, [this] { BeginDrag(); },
        [this, deltaSeconds](const Vector2& delta) { Drag(delta.x, deltaSeconds); }, [this] { EndDrag(); });
}

void PagedStrip::Layout() {
    const float width = PageWidth();
    int i = 0;
    for (Transform* child : GetTransform().Children()) {
        if (auto* r = child->GetGameObject().GetComponent<RectTransform>()) {
            const float left = float(i) * width - _offset;
            r->AnchorMin = Vector2(0.0f, 0.0f);
            r->AnchorMax = Vector2(0.0f, 1.0f);
            r->OffsetMin = Vector2(left, 0.0f);
            r->OffsetMax = Vector2(left + width, 0.0f);
        }
        ++i;
    }
}

void PagedStrip::Update() {
    // Unscaled: the map is browsed while the game clock may stand still.
    const float dt = float(GetRuntime().GetTime().UnscaledDeltaTime);
    if (DragEnabled) ReadPointer(dt);
    if (!_dragging && dt > 0) {
        const float target = float(_page) * PageWidth();
        // Raising to the power dt makes settling independent of frame rate: two steps of 0.1 s
        // keep the same share as one of 0.2 s.
        const float keep = std::pow(std::clamp(SettleRate, 0.0f, 1.0f), dt);
        _offset = target + (_offset - target) * keep;
        if (std::fabs(_offset - target) < 0.5f) _offset = target;
    }
    Layout();
}

}  // namespace Engine::UI
