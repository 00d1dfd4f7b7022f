/*
 * Shows a badge while one booster type has time left. Start refreshes once and then on an
 * interval; each refresh reads the remaining time, toggles the object on a change and updates the
 * timer only while shown.
 */
#include "game/ui/boosters/ActiveBoosterView.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/ui/boosters/BoosterTimeText.h"

namespace UI::Boosters {

void ActiveBoosterView::Start() {
    Refresh();
    Disposables().Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), RefreshSeconds).Subscribe([this](const long&) { Refresh(); }));
}

double ActiveBoosterView::Remaining() const {
    using Gameplay::Model::BoosterType;
    if (!_boostersModel) return 0;
    // The cast to an unsigned type would wrap a negative value to a huge one, so this one
    // comparison rejects both ends.
    if (std::size_t(_boosterType) < Gameplay::Model::BoosterTypeCount) return _boostersModel->DurationRemaining(_boosterType);
    Engine::Log::Error("Unknown booster type \"{0}\"", int(_boosterType));
    return 0;
}

void ActiveBoosterView::Refresh() {
    double remaining = Remaining();
    bool show = remaining > 0;
    if (show != _isActive) {
        _isActive = show;
        if (_shown) _shown->SetActive(show);
    }
    if (show) SetBoosterTimer(_timerText, remaining, _shownSecond);
}

}  // namespace UI::Boosters
