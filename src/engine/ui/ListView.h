#pragma once
#include "engine/scene/Component.h"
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

    // Brings the cells in line with the window now (also runs every frame).
    void Refresh();
    // The rows' data changed: rebinds every shown cell at the next refresh.
    void ReloadData() { _reload = true; }

    int FirstVisible() const { return _first; }
    int VisibleCount() const { return _count; }
    float ContentHeight() const;
    // The cell showing row `index`, or null when that row is outside the window.
    GameObject* CellFor(int index) const;
    // The row a cell shows, or -1 for a spare cell or any other object.
    int IndexOf(const GameObject& cell) const;
    // Cells built so far, shown and spare.
    size_t CellCount() const { return _cells.size(); }

protected:
    void Update() override { Refresh(); }

private:
    struct Cell {
        Ref<GameObject> Obj;
        int Index = -1;
    };
    GameObject& BuildCell();
    void Place(GameObject& cell, int index) const;

    std::vector<Cell> _cells;
    int _first = 0;
    int _count = 0;
    float _placedOffset = -1;
    float _placedCellHeight = -1;
    float _placedSpacing = -1;
    bool _reload = true;
};

}  // namespace Engine::UI
