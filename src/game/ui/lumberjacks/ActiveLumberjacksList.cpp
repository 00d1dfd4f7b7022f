/*
 * Shows the active crew as a sorted list with a size counter, a sorting switch and a timed
 * explanation panel. Start wires the buttons, the list and the model's signals, then restores the
 * saved sorting and fills everything once. After that ReloadSorting is the one path that rebuilds
 * the private sorted copy the cells read, and RefreshCapacity the one that redraws the counter. A
 * crew change runs both, while a change of company level or crew limit touches only the counter.
 */
#include "game/ui/lumberjacks/ActiveLumberjacksList.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjacksListCell.h"
#include "game/variables/IntVariable.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI::Windows::Lumberjacks {

using Gameplay::Model::LumberjackList;
using Gameplay::Model::LumberjackPtr;

const char* ActiveLumberjacksList::SortingName(SortingType type) {
    switch (type) {
    case SortingType::Rarity: return "Rarity";
    case SortingType::Level: return "Level";
    }
    return "";
}

// Replaces `out` with a copy and sorts that, so the model's own order is untouched. `source` must
// not be the same vector as `out`, because assigning a vector from its own iterators is undefined.
void ActiveLumberjacksList::Sort(const LumberjackList& source, SortingType type, LumberjackList& out) {
    out.assign(source.begin(), source.end());
    switch (type) {
    case SortingType::Rarity:
        std::stable_sort(out.begin(), out.end(), [](const LumberjackPtr& a, const LumberjackPtr& b) {
            return int(a->Rarity.Value()) > int(b->Rarity.Value());
        });
        return;
    case SortingType::Level:
        // Highest first: levels 3, 7, 3 come out as 7, 3, 3, with the two threes still in the
        // model's order.
        std::stable_sort(out.begin(), out.end(),
                         [](const LumberjackPtr& a, const LumberjackPtr& b) { return a->Level.Value() > b->Level.Value(); });
        return;
    }
    Engine::Log::Error("Unknown sorting type \"{0}\"", int(type));
}

void ActiveLumberjacksList::Start() {
    if (_s.InfoObject) _s.InfoObject->SetActive(false);
    if (_s.InfoButton) _s.InfoButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { ToggleInfo(); }).AddTo(_disposable);
    // Each press steps between the values 0 and 1, so a third sorting type stays out of reach
    // until the 2 is raised.
    if (_s.SortingButton)
        _s.SortingButton->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) { ReloadSorting(SortingType((int(_currentSorting) + 1) % 2)); })
            .AddTo(_disposable);
    // The cells get the address of `_lumberjacks`, a member that lives as long as this component,
    // so ReloadSorting can refill it in place without binding again.
    if (_s.List)
        LumberjacksListCell::BindList(*_s.List, CellHeight, [this] { return &_lumberjacks; }, LumberjacksListCell::Type::Active,
                                      Detail::LumberjackDetailType::Active);
    auto capacity = [this](const auto&) { RefreshCapacity(); };
    if (_s.MaxActiveWorkers) _s.MaxActiveWorkers->Level.Subscribe(capacity).AddTo(_disposable);
    if (_s.CompanyModel) _s.CompanyModel->Level.Subscribe(capacity).AddTo(_disposable);
    if (_s.LumberjacksModel)
        _s.LumberjacksModel->OnActiveLumberjacksChanged()
            .Subscribe([this](const Engine::Rx::Unit&) {
                ReloadSorting(_currentSorting);
                RefreshCapacity();
            })
            .AddTo(_disposable);
    // Without a stored choice the sorting starts at value 0.
    int saved = _s.SelectedSorting ? _s.SelectedSorting->CurrentValue() : 0;
    _currentSorting = SortingType(saved);
    ReloadSorting(_currentSorting);
    RefreshCapacity();
}

void ActiveLumberjacksList::ReloadSorting(SortingType type) {
    _currentSorting = type;
    if (_s.SortingText) _s.SortingText->Value = SortingName(type);
    static const LumberjackList none;
    Sort(_s.LumberjacksModel ? _s.LumberjacksModel->ActiveLumberjacks : none, type, _lumberjacks);
    bool empty = _lumberjacks.empty();
    if (_s.List) {
        // The count goes in before the reload, so the cells are rebuilt for the new size.
        _s.List->ItemCount = int(_lumberjacks.size());
        _s.List->ReloadData();
        // No scrolling over the lone empty-crew cell.
        if (empty) _s.List->ScrollOffset = 0;
        _s.List->GetGameObject().SetActive(!empty);
    }
    if (_s.EmptyCell) _s.EmptyCell->SetActive(empty);
    if (_s.SelectedSorting) _s.SelectedSorting->SetCurrentValue(int(type));
}

void ActiveLumberjacksList::RefreshCapacity() {
    if (!_s.LumberjacksModel) return;
    int crew = int(_s.LumberjacksModel->ActiveLumberjacks.size());
    int limit = _s.LumberjacksModel->MaxActiveLumberjacks();
    int level = _s.CompanyModel ? _s.CompanyModel->Level.Value() : 1;
    if (_s.ActiveLumberjacksText) _s.ActiveLumberjacksText->Value = fmt::format("Team Capacity: {}/{}", crew, limit);
    // The icon needs both a free place and level 3 or more: 2 of 4 shows it at level 3 but not at
    // level 2. A missing company model counts as level 1 and keeps it hidden.
    if (_s.WorkersNotMaxedOutNotificationIcon) _s.WorkersNotMaxedOutNotificationIcon->SetActive(crew < limit && level > 2);
}

void ActiveLumberjacksList::ToggleInfo() {
    if (!_s.InfoObject) return;
    // The running timer must go first. If the panel is opened at 0 s, closed at 2 s and opened
    // again at 3 s, the first timer would otherwise hide it at 5 s, after only two seconds.
    _timer.Dispose();
    if (_s.InfoObject->IsActiveSelf()) {
        _s.InfoObject->SetActive(false);
        return;
    }
    _s.InfoObject->SetActive(true);
    _timer = Engine::Rx::Timer(GetRuntime().GetScheduler(), InfoSeconds).Subscribe([this](const long&) {
        if (_s.InfoObject) _s.InfoObject->SetActive(false);
    });
}

}  // namespace UI::Windows::Lumberjacks
