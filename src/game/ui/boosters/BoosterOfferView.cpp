/*
 * Shows one booster type's offer while the model's current offer is of that type and has time
 * left. Start wires the click and refreshes once, then an interval repeats the refresh.
 */
#include "game/ui/boosters/BoosterOfferView.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/systems/boosters/BoostersService.h"
#include "game/ui/boosters/BoosterTimeText.h"

namespace UI::Boosters {

void BoosterOfferView::Start() {
    if (_button)
        Disposables().Add(_button->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            // Looked up at each click, so a service set on the model after Start is still found;
            // without one the click does nothing.
            if (auto* service = _boostersModel ? _boostersModel->BoostersService : nullptr)
                service->ShowBoosterWindow(_boosterType);
        }));
    Refresh();
    Disposables().Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), RefreshSeconds).Subscribe([this](const long&) { Refresh(); }));
}

void BoosterOfferView::Refresh() {
    bool show = _boostersModel && _boostersModel->BoosterOfferTimeRemaining > 0 &&
                _boostersModel->BoosterOfferType == _boosterType;
    // _isActive starts true, so a first refresh without an offer hides the object.
    if (show != _isActive) {
        _isActive = show;
        if (_shown) _shown->SetActive(show);
    }
    if (show) SetBoosterTimer(_timerText, _boostersModel->BoosterOfferTimeRemaining, _shownSecond);
}

}  // namespace UI::Boosters
