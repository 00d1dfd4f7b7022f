/*
 * Shows a long list through a small pool of cell objects. Update lets the pointer and the glide
 * move ScrollOffset, then Refresh clamps it, works out which rows the viewport needs, and places,
 * binds or hides cells to match. ScrollOffset counts canvas units down from the top of the
 * content. Rows of equal height are computed from their index, while variable rows use the table
 * _rowTops, which Refresh rebuilds before reading it. _cells is both the pool and the record of
 * which object shows which row; Index -1 marks a spare cell.
 */
#include "engine/ui/ListView.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
constexpr float StopSpeed = 1;  // canvas pixels per second
}

// An answer outside the list of templates falls back to 0, so BuildCell can index with the result
// unchecked.
int ListView::TemplateOf(int index) const {
    if (CellTemplates.empty() || !TemplateFor) return 0;
    int t = TemplateFor(index);
    return t >= 0 && t < int(CellTemplates.size()) ? t : 0;
}

float ListView::RowHeight(int index) const {
    if (HeightFor) {
        float h = HeightFor(index);
        // Written so that not-a-number also becomes 0, which keeps the row tops in ascending order
        // for the binary searches in Refresh.
        return h > 0 ? h : 0.0f;
    }
    return CellHeight > 0 ? CellHeight : 0.0f;
}

void ListView::RebuildRows() {
    // Only when the rows change, never on a steady frame.
    _rowTops.resize(size_t(std::max(ItemCount, 0)) + 1);
    float top = 0;
    const float gap = std::max(Spacing, 0.0f);
    for (int i = 0; i < ItemCount; ++i) {
        _rowTops[size_t(i)] = top;
        // The gap lies between rows, not after the last: heights 20, 30 and 10 with spacing 5 give
        // tops 0, 25 and 60 and an end of 70. That end is stored as one extra entry and serves as
        // the content height.
        top += RowHeight(i) + (i + 1 < ItemCount ? gap : 0.0f);
    }
    _rowTops[size_t(std::max(ItemCount, 0))] = top;
    _rowsFor = ItemCount;
}

float ListView::RowTop(int index) const {
    if (VariableRows()) {
        // A table built for another ItemCount is not read; the answer is 0 until Refresh rebuilds
        // it.
        if (index < 0 || _rowsFor != ItemCount || size_t(index) >= _rowTops.size()) return 0;
        return _rowTops[size_t(index)];
    }
    return float(index) * (CellHeight + std::max(Spacing, 0.0f));
}

float ListView::ContentHeight() const {
    if (VariableRows()) return _rowsFor == ItemCount && !_rowTops.empty() ? _rowTops.back() : 0.0f;
    if (ItemCount <= 0 || !(CellHeight > 0)) return 0;
    float pitch = CellHeight + std::max(Spacing, 0.0f);
    // One gap fewer than rows: 10 rows of 40 with spacing 5 make 450 - 5 = 445.
    return float(ItemCount) * pitch - std::max(Spacing, 0.0f);
}

GameObject* ListView::CellFor(int index) const {
    for (const Cell& c : _cells)
        if (c.Index == index && index >= 0) return c.Obj.Get();
    return nullptr;
}

int ListView::IndexOf(const GameObject& cell) const {
    for (const Cell& c : _cells)
        if (c.Obj.Get() == &cell) return c.Index;
    return -1;
}

GameObject& ListView::BuildCell(int tpl) {
    const Prefab& prefab = CellTemplates.empty() ? CellPrefab : CellTemplates[size_t(tpl)];
    const std::string& name = prefab.Name.empty() ? std::string("Cell") : prefab.Name;
    GameObject& obj = GetRuntime().CreateObject(name, &GetGameObject().GetScene(), &GetTransform());
    if (prefab.Build) prefab.Build(obj);
    // Place positions cells through this component and skips those without it.
    if (!obj.GetComponent<RectTransform>()) obj.AddComponent<RectTransform>();
    return obj;
}

void ListView::Place(GameObject& cell, int index) const {
    auto* rt = cell.GetComponent<RectTransform>();
    if (!rt) return;
    // Relative to the list's top edge: a row at 135 with the list scrolled by 100 sits at 35, and
    // a negative value means it is partly or wholly above the edge.
    float top = RowTop(index) - ScrollOffset;
    rt->AnchorMin = Vector2(0.0f, 0.0f);
    rt->AnchorMax = Vector2(1.0f, 0.0f);
    rt->OffsetMin = Vector2(0.0f, top);
    rt->OffsetMax = Vector2(0.0f, top + RowHeight(index));
}

float ListView::MaxOffset() const {
    float viewport = std::max(CanvasLayout::RectOf(GetGameObject()).Size().y, 0.0f);
    return std::max(ContentHeight() - viewport, 0.0f);
}

void ListView::Refresh() {
    // Must come first, because the code below uses the objects of the remaining cells without
    // checking them.
    std::erase_if(_cells, [](const Cell& c) { return !c.Obj || c.Obj->IsDestroyed(); });
    const bool variable = VariableRows();
    if (variable && (_reload || _rowsFor != ItemCount)) RebuildRows();

    float viewport = std::max(CanvasLayout::RectOf(GetGameObject()).Size().y, 0.0f);
    float maxOffset = std::max(ContentHeight() - viewport, 0.0f);
    // clamp would let not-a-number through, hence the separate test. Clamping here also pulls the
    // list back after rows were removed or the viewport grew.
    ScrollOffset = std::isnan(ScrollOffset) ? 0.0f : std::clamp(ScrollOffset, 0.0f, maxOffset);

    int first = 0, count = 0;
    if (variable) {
        if (ItemCount > 0 && viewport > 0) {
            // The row holding the top edge, then every row that starts above the bottom edge,
            // and one more.
            auto end = _rowTops.begin() + ItemCount;
            // With tops 0, 25 and 60, offset 30 and viewport 25, the first top above 30 is row 2,
            // so row 1 holds the top edge. The first top at or past 55 is also row 2, which makes
            // `last` 2 and the count 2.
            first = std::max(int(std::upper_bound(_rowTops.begin(), end, ScrollOffset) - _rowTops.begin()) - 1, 0);
            int last = int(std::lower_bound(_rowTops.begin(), end, ScrollOffset + viewport) - _rowTops.begin());
            count = std::min(last - first + 1, ItemCount - first);
        }
    } else if (ItemCount > 0 && CellHeight > 0 && viewport > 0) {
        float pitch = CellHeight + std::max(Spacing, 0.0f);
        // As many rows as can ever touch the viewport, so scrolling never changes the number
        // of cells (switching cells on and off is what would cost).
        count = std::min(int(std::ceil(viewport / pitch)) + 1, ItemCount);
        // Viewport 200 and pitch 45 need 5 + 1 = 6 cells, and offset 100 starts them at row 2.
        // Near the end of 20 rows the start stops at 14, so the window stays full.
        first = std::clamp(int(std::floor(ScrollOffset / pitch)), 0, ItemCount - count);
    }
    bool moved = ScrollOffset != _placedOffset || CellHeight != _placedCellHeight || Spacing != _placedSpacing;
    bool sameRows = first == _first && count == _count;
    bool allBound = true;
    for (const Cell& c : _cells)
        if (c.Index >= ItemCount) allBound = false;
    // A steady frame ends here, with nothing placed or bound. Changed row data alone is not
    // noticed; rebinding the visible rows takes _reload.
    if (!_reload && !moved && sameRows && allBound) return;

    // Free the cells whose rows left the window (or changed kind), then fill the window's
    // rows from them.
    bool reload = _reload;
    // Cleared before any Bind runs, so a reload requested from inside Bind is kept for the next
    // Refresh.
    _reload = false;
    for (Cell& c : _cells)
        if (c.Index < first || c.Index >= first + count || (reload && c.Index >= 0 && c.Template != TemplateOf(c.Index)))
            c.Index = -1;
    for (int row = first; row < first + count; ++row) {
        Cell* cell = nullptr;
        bool fresh = false;
        for (Cell& c : _cells)
            if (c.Index == row) cell = &c;
        if (!cell) {
            const int tpl = TemplateOf(row);
            // A spare cell is reused only for its own template, since its children were built from
            // that one.
            for (Cell& c : _cells)
                if (c.Index < 0 && c.Template == tpl) {
                    cell = &c;
                    break;
                }
            if (!cell) {
                GameObject& obj = BuildCell(tpl);
                _cells.push_back(Cell{Ref<GameObject>(obj), -1, tpl});
                // Taken after push_back, which may move the cells in memory.
                cell = &_cells.back();
            }
            cell->Index = row;
            fresh = true;
        }
        GameObject& obj = *cell->Obj;
        Place(obj, row);
        if (!obj.IsActiveSelf()) obj.SetActive(true);
        // A cell that keeps its row is only moved; Bind runs for newly assigned rows, or for the
        // whole window on a reload.
        if ((fresh || reload) && Bind) Bind(obj, row);
    }
    // Hidden only after the refill, so a cell reused in this pass is not switched off and on
    // again.
    for (Cell& c : _cells)
        if (c.Index < 0 && c.Obj->IsActiveSelf()) c.Obj->SetActive(false);

    _first = first;
    _count = count;
    _placedOffset = ScrollOffset;
    _placedCellHeight = CellHeight;
    _placedSpacing = Spacing;
}

void ListView::BeginDrag() {
    if (!ScrollEnabled) return;
    _dragging = true;
    // Taking hold of a gliding list stops it.
    _velocity = 0;
}

void ListView::Drag(float deltaY, float deltaSeconds) {
    if (!_dragging || !ScrollEnabled) return;
    // The content follows the pointer: moving down shows rows above.
    ScrollOffset = std::clamp(ScrollOffset - deltaY, 0.0f, MaxOffset());
    if (deltaSeconds > 0) {
        // In offset units per second, so opposite in sign to the pointer: 10 down in 0.02 s is
        // -500, and from rest the velocity becomes -250.
        float speed = -deltaY / deltaSeconds;
        _velocity = _velocity * 0.5f + speed * 0.5f;  // smooths the last few moves
    }
}

void ListView::EndDrag() {
    _dragging = false;
    _pointer.Reset();
    // Otherwise the velocity is left for Glide to carry on with.
    if (!ScrollEnabled) _velocity = 0;
}

void ListView::ScrollWheel(float notches) {
    if (!ScrollEnabled || notches == 0) return;
    _velocity = 0;
    ScrollOffset = std::clamp(ScrollOffset - notches * WheelStep, 0.0f, MaxOffset());
}

void ListView::Glide(float deltaSeconds) {
    if (_dragging || _velocity == 0 || !(deltaSeconds > 0)) return;
    ScrollOffset += _velocity * deltaSeconds;
    const float max = MaxOffset();
    // Either end stops the glide at once. Content that fits the viewport has a maximum of 0, so it
    // stops here too.
    if (ScrollOffset <= 0 || ScrollOffset >= max) {
        ScrollOffset = std::clamp(ScrollOffset, 0.0f, max);
        _velocity = 0;
        return;
    }
    // The power of elapsed time makes the slowdown independent of frame rate: a rate of 0.25
    // halves the velocity in half a second, in one step or in many.
    _velocity *= std::pow(std::clamp(DecelerationRate, 0.0f, 1.0f), deltaSeconds);
    // The decay alone would only approach zero, and the list would keep creeping.
    if (std::fabs(_velocity) < StopSpeed) _velocity = 0;
}

void ListView::ReadPointer(float deltaSeconds) {
    Input& input = GetRuntime().Input();
    _pointer.Follow(
        GetGameObject(), input, _dragging, [this] { BeginDrag(); },
        [this, deltaSeconds](const Vector2& delta) { Drag(delta.y, deltaSeconds); }, [this] { EndDrag(); });
    const float wheel = input.MouseScrollDelta().y;
    if (wheel == 0) return;
    const Canvas* canvas = Canvas::RootOf(GetGameObject());
    const Vector2 mouse = input.MousePosition();
    if (CanvasLayout::RectOf(GetGameObject()).Contains(canvas ? canvas->ScreenToCanvas(mouse) : mouse)) ScrollWheel(wheel);
}

void ListView::Update() {
    // Unscaled: a list scrolls while the game clock stands still.
    const float dt = float(GetRuntime().GetTime().UnscaledDeltaTime);
    if (ScrollEnabled) {
        // Before Glide, so a drag that begins in this frame stops the glide and one that ends
        // starts it without a frame's delay.
        ReadPointer(dt);
        Glide(dt);
    } else {
        _dragging = false;
        _velocity = 0;
    }
    // Runs with scrolling off as well, since the rows, the viewport or the offset may have changed
    // by other means.
    Refresh();
}

}  // namespace Engine::UI
