#include "engine/ui/ListView.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float ListView::ContentHeight() const {
    if (ItemCount <= 0 || !(CellHeight > 0)) return 0;
    float pitch = CellHeight + std::max(Spacing, 0.0f);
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

GameObject& ListView::BuildCell() {
    const std::string& name = CellPrefab.Name.empty() ? std::string("Cell") : CellPrefab.Name;
    GameObject& obj = GetRuntime().CreateObject(name, &GetGameObject().GetScene(), &GetTransform());
    if (CellPrefab.Build) CellPrefab.Build(obj);
    if (!obj.GetComponent<RectTransform>()) obj.AddComponent<RectTransform>();
    return obj;
}

void ListView::Place(GameObject& cell, int index) const {
    auto* rt = cell.GetComponent<RectTransform>();
    if (!rt) return;
    float top = float(index) * (CellHeight + std::max(Spacing, 0.0f)) - ScrollOffset;
    rt->AnchorMin = Vector2(0.0f, 0.0f);
    rt->AnchorMax = Vector2(1.0f, 0.0f);
    rt->OffsetMin = Vector2(0.0f, top);
    rt->OffsetMax = Vector2(0.0f, top + CellHeight);
}

void ListView::Refresh() {
    std::erase_if(_cells, [](const Cell& c) { return !c.Obj || c.Obj->IsDestroyed(); });

    float viewport = std::max(CanvasLayout::RectOf(GetGameObject()).Size().y, 0.0f);
    float maxOffset = std::max(ContentHeight() - viewport, 0.0f);
    ScrollOffset = std::isnan(ScrollOffset) ? 0.0f : std::clamp(ScrollOffset, 0.0f, maxOffset);

    int first = 0, count = 0;
    if (ItemCount > 0 && CellHeight > 0 && viewport > 0) {
        float pitch = CellHeight + std::max(Spacing, 0.0f);
        // As many rows as can ever touch the viewport, so scrolling never changes the number
        // of cells (switching cells on and off is what would cost).
        count = std::min(int(std::ceil(viewport / pitch)) + 1, ItemCount);
        first = std::clamp(int(std::floor(ScrollOffset / pitch)), 0, ItemCount - count);
    }
    bool moved = ScrollOffset != _placedOffset || CellHeight != _placedCellHeight || Spacing != _placedSpacing;
    bool sameRows = first == _first && count == _count;
    bool allBound = true;
    for (const Cell& c : _cells)
        if (c.Index >= ItemCount) allBound = false;
    if (!_reload && !moved && sameRows && allBound) return;

    // Free the cells whose rows left the window, then fill the window's rows from them.
    for (Cell& c : _cells)
        if (c.Index < first || c.Index >= first + count) c.Index = -1;
    bool reload = _reload;
    _reload = false;
    for (int row = first; row < first + count; ++row) {
        Cell* cell = nullptr;
        bool fresh = false;
        for (Cell& c : _cells)
            if (c.Index == row) cell = &c;
        if (!cell) {
            for (Cell& c : _cells)
                if (c.Index < 0) {
                    cell = &c;
                    break;
                }
            if (!cell) {
                GameObject& obj = BuildCell();
                _cells.push_back(Cell{Ref<GameObject>(obj), -1});
                cell = &_cells.back();
            }
            cell->Index = row;
            fresh = true;
        }
        GameObject& obj = *cell->Obj;
        Place(obj, row);
        if (!obj.IsActiveSelf()) obj.SetActive(true);
        if ((fresh || reload) && Bind) Bind(obj, row);
    }
    for (Cell& c : _cells)
        if (c.Index < 0 && c.Obj->IsActiveSelf()) c.Obj->SetActive(false);

    _first = first;
    _count = count;
    _placedOffset = ScrollOffset;
    _placedCellHeight = CellHeight;
    _placedSpacing = Spacing;
}

}  // namespace Engine::UI
