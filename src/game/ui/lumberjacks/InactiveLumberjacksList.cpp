/*
 * Keeps the reserve tab's list in step with the model and the chosen sorting. Start wires the
 * sorting button and the model's change signal to ReloadSorting, which sorts into _lumberjacks,
 * refreshes the list view and stores the choice in the shared variable.
 */
#include "game/ui/lumberjacks/InactiveLumberjacksList.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/ui/lumberjacks/ActiveLumberjacksList.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjacksListCell.h"
#include "game/variables/IntVariable.h"

namespace UI::Windows::Lumberjacks {

using Gameplay::Model::LumberjackList;
using Gameplay::Model::LumberjackPtr;

void InactiveLumberjacksList::Start() {
    if (_s.SortingButton)
        _s.SortingButton->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) { ReloadSorting(SortingType((int(_currentSorting) + 1) % 2)); })
            .AddTo(_disposable);
    // The cells read _lumberjacks through its address, so ReloadSorting has to refill that same
    // list.
    if (_s.List)
        LumberjacksListCell::BindList(*_s.List, CellHeight, [this] { return &_lumberjacks; },
                                      LumberjacksListCell::Type::Inactive, Detail::LumberjackDetailType::Inactive);
    if (_s.LumberjacksModel)
        _s.LumberjacksModel->OnInactiveLumberjacksChanged()
            .Subscribe([this](const Engine::Rx::Unit&) { ReloadSorting(_currentSorting); })
            .AddTo(_disposable);
    // The saved sorting is read before the first reload, since ReloadSorting writes its argument
    // back to the variable.
    _currentSorting = SortingType(_s.SelectedSorting ? _s.SelectedSorting->CurrentValue() : 0);
    ReloadSorting(_currentSorting);
}

void InactiveLumberjacksList::ReloadSorting(SortingType type) {
    _currentSorting = type;
    if (_s.SortingText) _s.SortingText->Value = ActiveLumberjacksList::SortingName(type);
    // Static, so that the conditional below can yield a reference without copying the model's
    // list.
    static const LumberjackList none;
    ActiveLumberjacksList::Sort(_s.LumberjacksModel ? _s.LumberjacksModel->InactiveLumberjacks : none, type, _lumberjacks);
    if (_s.List) {
        // The count must match the freshly sorted list before the view reloads its cells.
        _s.List->ItemCount = int(_lumberjacks.size());
        _s.List->ReloadData();
    }
    if (_s.SelectedSorting) _s.SelectedSorting->SetCurrentValue(int(type));
}

}  // namespace UI::Windows::Lumberjacks
