/*
 * Keeps the shop page's rows in step with the daily gift and the bonus switch. A change of the
 * switch sets a flag that LateUpdate acts on, while CheckReady reloads at once when the gift's
 * remaining time changes sign. ReloadData then decides the rows, takes a view for each from
 * GetCellView, which reuses or builds them by kind, hides the spare ones and stacks the rest from
 * the top.
 */
#include "game/ui/shop/ShopWindow.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/ui/shop/CoinsCell.h"
#include "game/ui/shop/DailyRewardClaimedCell.h"
#include "game/ui/shop/DailyRewardReadyCell.h"
#include "game/utils/Extensions.h"
#include "game/variables/BoolVariable.h"

namespace UI::Shop {

float ShopWindow::CellViewSize(CellType type) {
    switch (type) {
        case CellType::DailyRewardReady:
        case CellType::DailyRewardClaimed:
            return 332;
        case CellType::Coins:
            return 630;
    }
    Engine::Log::Error("Unsupported cell type \"{0}\"", int(type));
    return 100;
}

float ShopWindow::GetCellViewSize(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= int(_cells.size())) return 100;
    return CellViewSize(_cells[size_t(dataIndex)]);
}

void ShopWindow::Start() {
    Window::Start();
    if (_s.BonusOffersEnabled)
        Disposables().Add(_s.BonusOffersEnabled->Subscribe([this](const bool&) { _reloadAtEndOfFrame = true; }));
    else
        _reloadAtEndOfFrame = true;
    if (_s.DailyRewardModel) {
        // First due at once, then every 15 s, so the row can turn ready without any event; a claim
        // is caught by the timestamp subscription below.
        Disposables().Add(Engine::Rx::Timer(GetRuntime().GetScheduler(), 0, CheckPeriodSeconds).Subscribe([this](const long&) { CheckReady(); }));
        Disposables().Add(_s.DailyRewardModel->LastClaimedTimestamp.Subscribe([this](const int64_t&) { CheckReady(); }));
    }
}

void ShopWindow::LateUpdate() {
    if (!_reloadAtEndOfFrame) return;
    // Lowered before the reload: several changes in one frame cost one reload, and one raised
    // during it is served on a later frame.
    _reloadAtEndOfFrame = false;
    ReloadData();
}

void ShopWindow::CheckReady() {
    // The model is not tested for null because Start subscribes this method only when there is
    // one.
    const bool belowZero = _s.DailyRewardModel->TimeRemaining(Utils::Extensions::TimestampInSecondsInt(GetRuntime())) < 0;
    // _lastBelowZero starts empty, which equals neither true nor false, so the first check always
    // reloads; later only a change of sign does, such as 10 s left becoming -5.
    if (_lastBelowZero == belowZero) return;
    _lastBelowZero = belowZero;
    ReloadData();
}

void ShopWindow::ReloadData() {
    _cells.clear();
    if (_s.BonusOffersEnabled && _s.BonusOffersEnabled->CurrentValue()) {
        // With no model, or with 0 or less remaining, the gift is listed as ready.
        const bool waiting =
            _s.DailyRewardModel && _s.DailyRewardModel->TimeRemaining(Utils::Extensions::TimestampInSecondsInt(GetRuntime())) > 0;
        _cells.push_back(waiting ? CellType::DailyRewardClaimed : CellType::DailyRewardReady);
    }
    _cells.push_back(CellType::Coins);

    // The rows, top to bottom; views of a kind are reused, the rest wait inactive.
    _viewsInUse.fill(0);
    std::vector<Engine::GameObject*> shown;
    for (int i = 0; i < GetNumberOfCells(); ++i)
        if (Engine::GameObject* view = GetCellView(i, i)) shown.push_back(view);
    for (size_t k = 0; k < _views.size(); ++k)
        for (size_t v = _viewsInUse[k]; v < _views[k].size(); ++v)
            if (_views[k][v]) _views[k][v]->SetActive(false);

    float top = 0;
    // shown[i] and _cells[i] are the same row: each kind listed above has a template, and without
    // a Scroller shown is empty. The gift row takes 332 * 0.46 = 152.72 units, and the coins row
    // the next 289.8.
    for (size_t i = 0; i < shown.size(); ++i) {
        const float h = GetCellViewSize(int(i)) * DisplayScale;
        if (auto* rect = shown[i]->GetComponent<Engine::UI::RectTransform>()) {
            rect->AnchorMin = Engine::Vector2(0, 0);
            rect->AnchorMax = Engine::Vector2(1, 0);
            rect->Pivot = Engine::Vector2(0.5f, 0);
            rect->OffsetMin = Engine::Vector2(0, top);
            rect->OffsetMax = Engine::Vector2(0, top + h);
        }
        top += h;
    }
}

Engine::GameObject* ShopWindow::GetCellView(int dataIndex, int /*cellIndex*/) {
    if (dataIndex < 0 || dataIndex >= GetNumberOfCells() || !_s.Scroller) return nullptr;
    const CellType type = _cells[size_t(dataIndex)];
    const Engine::Prefab* tpl = nullptr;
    switch (type) {
        case CellType::DailyRewardReady: tpl = &_s.DailyRewardReadyTemplate; break;
        case CellType::DailyRewardClaimed: tpl = &_s.DailyRewardClaimedTemplate; break;
        case CellType::Coins: tpl = &_s.CoinsTemplate; break;
    }
    if (!tpl) {
        Engine::Log::Error("Unsupported cell type \"{0}\"", int(type));
        return nullptr;
    }
    // The kind's value is the pool's index, so it must stay within the three entries of _views.
    const size_t k = size_t(type);
    auto& views = _views[k];
    std::erase_if(views, [](const Engine::Ref<Engine::GameObject>& v) { return !v; });
    Engine::GameObject* view = nullptr;
    // The first _viewsInUse[k] views are already given out in this reload; a new one is built only
    // when the pool has no more.
    if (_viewsInUse[k] < views.size()) {
        view = views[_viewsInUse[k]].Get();
    } else {
        view = &GetRuntime().CreateObject(tpl->Name, &GetGameObject().GetScene(), &_s.Scroller->GetTransform());
        if (tpl->Build) tpl->Build(*view);
        if (!view->GetComponent<Engine::UI::RectTransform>()) view->AddComponent<Engine::UI::RectTransform>();
        views.emplace_back(view);
    }
    ++_viewsInUse[k];
    view->SetActive(true);
    // Init runs on reused views too, so a gift row is set up again on each reload.
    if (auto* ready = view->GetComponent<DailyRewardReadyCell>()) ready->Init();
    if (auto* claimed = view->GetComponent<DailyRewardClaimedCell>()) claimed->Init();
    return view;
}

}  // namespace UI::Shop
