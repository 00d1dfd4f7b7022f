#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerDrag.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <functional>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// A vertical list over a data source that only keeps cells for the rows in its window:
// the rows that touch the viewport, topped up to a fixed number (one more than fits)
// with the row just past its edge.
// The object holding it is the viewport; cells are its children, built from CellPrefab,
// laid out top to bottom (row i at i * (CellHeight + Spacing) - ScrollOffset) and handed
// to Bind whenever they show a different row. A cell that scrolls out is reused for the
// row that scrolls in, so scrolling allocates nothing once the window's cells exist.
//
// Rows of several kinds: with CellTemplates and TemplateFor set, row i is built from
// CellTemplates[TemplateFor(i)] and only reuses cells of its own template; with HeightFor
// set, row i is HeightFor(i) tall (else CellHeight). Call ReloadData when they change.
//
// The player scrolls it by dragging (mouse or a finger that starts on it) and with the
// wheel; a released drag glides on and slows down. The painter clips the cells to it.
class ListView : public Component {
public:
    ListView() { _usesUpdate = true; }

    int ItemCount = 0;
    float CellHeight = 100;
    float Spacing = 0;
    // Pixels scrolled from the top; clamped to the content on each refresh.
    float ScrollOffset = 0;
    Prefab CellPrefab;
    std::function<void(GameObject& cell, int index)> Bind;

    std::vector<Prefab> CellTemplates;
    std::function<int(int index)> TemplateFor;
    std::function<float(int index)> HeightFor;

    // Off: drags, the wheel and the glide leave the list alone (ScrollOffset still works).
    bool ScrollEnabled = true;
    // The share of the glide's speed kept after one second.
    float DecelerationRate = 0.135f;
    // Pixels per wheel notch.
    float WheelStep = 60;

    // Brings the cells in line with the window now (also runs every frame).
    void Refresh();
    // The rows' data changed: rebinds every shown cell at the next refresh.
    void ReloadData() { _reload = true; }

    // Pointer scrolling by hand (the frame's input does the same): a drag moves the content
    // with the pointer by `deltaY` canvas pixels (down is positive), its end lets it glide.
    void BeginDrag();
    void Drag(float deltaY, float deltaSeconds);
    void EndDrag();
    void ScrollWheel(float notches);  // up (away from the user) is positive
    bool IsDragging() const { return _dragging; }
    // Canvas pixels per second, positive while the offset grows.
    float Velocity() const { return _velocity; }

    int FirstVisible() const { return _first; }
    int VisibleCount() const { return _count; }
    float ContentHeight() const;
    // Where row `index` starts, from the top of the content.
    float RowTop(int index) const;
    float RowHeight(int index) const;
    // The cell showing row `index`, or null when that row is outside the window.
    GameObject* CellFor(int index) const;
    // The row a cell shows, or -1 for a spare cell or any other object.
    int IndexOf(const GameObject& cell) const;
    // Cells built so far, shown and spare.
    size_t CellCount() const { return _cells.size(); }

protected:
    void Update() override;

private:
    struct Cell {
        Ref<GameObject> Obj;
        int Index = -1;
        int Template = 0;
    };
    bool VariableRows() const { return bool(HeightFor) || (!CellTemplates.empty() && bool(TemplateFor)); }
    int TemplateOf(int index) const;
    GameObject& BuildCell(int tpl);
    void Place(GameObject& cell, int index) const;
    void RebuildRows();
    void ReadPointer(float deltaSeconds);
    void Glide(float deltaSeconds);
    float MaxOffset() const;

    std::vector<Cell> _cells;
    std::vector<float> _rowTops;  // variable rows: the top of each row, then the content height
    int _rowsFor = -1;
    int _first = 0;
    int _count = 0;
    float _placedOffset = -1;
    float _placedCellHeight = -1;
    float _placedSpacing = -1;
    bool _reload = true;

    bool _dragging = false;
    PointerDrag _pointer;
    float _velocity = 0;
};

}  // namespace Engine::UI
