/*
 * Feeds the upgrades list and scrolls it with the mouse wheel. Start hands the list its template,
 * row height, row count and a callback; the list then calls back through GetCellView to bind a
 * cell to an attribute. Each enabling sets the WasOpened variable, if there is one.
 */
#include "game/ui/upgrades/UpgradesWindow.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/ui/upgrades/UpgradeCell.h"
#include "game/variables/BoolVariable.h"

#include <algorithm>

namespace UI::Windows::Upgrades {

void UpgradesWindow::Start() {
    Window::Start();
    if (!_s.Scroller) return;
    _s.Scroller->CellPrefab = _s.UpgradeCellTemplate;
    // 316 * 0.5 gives rows 158 high. The height of row 0 serves for the whole list.
    _s.Scroller->CellHeight = GetCellViewSize(0) * DisplayScale;
    _s.Scroller->ItemCount = GetNumberOfCells();
    // Set before ReloadData, so the callback is in place when rows are built. It captures this
    // window, which must live as long as the list may call it.
    _s.Scroller->Bind = [this](Engine::GameObject& cell, int index) { GetCellView(cell, index); };
    _s.Scroller->ReloadData();
    _s.Scroller->Refresh();
}

void UpgradesWindow::OnEnable() {
    if (_s.AllUpgrades && _s.AllUpgrades->WasOpened) _s.AllUpgrades->WasOpened->SetCurrentValue(true);
}

void UpgradesWindow::GetCellView(Engine::GameObject& cell, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= GetNumberOfCells()) return;
    if (auto* c = cell.GetComponent<UpgradeCell>()) c->Init(*_s.Attributes[size_t(dataIndex)]);
}

void UpgradesWindow::Sort() {
    std::stable_sort(_s.Attributes.begin(), _s.Attributes.end(), [](const auto* a, const auto* b) {
        return a->GetCompanyLevelNeeded(1) < b->GetCompanyLevelNeeded(1);
    });
    // Row indexes now point at other attributes, so the cells have to be bound again.
    if (_s.Scroller) _s.Scroller->ReloadData();
}

void UpgradesWindow::Update() {
    if (!_s.Scroller) return;
    const Engine::Input& input = GetRuntime().Input();
    const float notches = input.MouseScrollDelta().y;
    if (notches == 0) return;
    auto* rect = _s.Scroller->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    // The wheel counts only over the list. From offset 100, one notch of -1 gives 160, while a
    // notch of 2 gives -20 and is held at 0.
    if (rect && rect->ScreenRect().Contains(input.MousePosition()))
        _s.Scroller->ScrollOffset = std::max(0.0f, _s.Scroller->ScrollOffset - notches * WheelStepPixels);
}

}  // namespace UI::Windows::Upgrades
