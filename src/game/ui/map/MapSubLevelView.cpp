/*
 * Draws one sub-level's marker on the map as locked, in progress or completed, with a tooltip
 * giving its name and hourly income. Start fills both and then redraws the marker whenever the
 * progress service reports this sub-level. While it is in progress, the label follows the level
 * model through a subscription that each redraw replaces. The tooltip opens on a tap for completed
 * sub-levels and closes on a second tap or when its timer runs out.
 */
#include "game/ui/map/MapSubLevelView.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/styles/StyleConstants.h"

#include <fmt/format.h>

#include <cmath>

namespace UI::Map {
namespace {
using Services::LevelProgress::LevelProgressState;
const Engine::Color White{1, 1, 1, 1};

void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void MapSubLevelView::Start() {
    ReloadSubLevel(_s.SubLevel);
    ReloadTooltip();
    if (_s.LevelProgressService)
        Disposables().Add(_s.LevelProgressService->SubLevelProgressChanged().Subscribe([this](const Data::MapSubLevel* sub) {
            if (sub == _s.SubLevel) ReloadSubLevel(sub);
        }));
    if (_s.TooltipButton)
        Disposables().Add(_s.TooltipButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { ToggleTooltip(); }));
}

// Both callbacks hold this view, so they must not outlive it.
void MapSubLevelView::OnDestroy() {
    _timer.Dispose();
    _progressUpdate.Dispose();
}

void MapSubLevelView::ReloadSubLevel(const Data::MapSubLevel* subLevel) {
    // Ended before the state is read: a progress subscription left running would write its
    // percentage over the completed or locked label.
    _progressUpdate.Dispose();
    _s.SubLevel = subLevel;
    if (!subLevel || !subLevel->ParentLevel || !_s.LevelProgressService) return;
    const auto& progress = *_s.LevelProgressService;
    // While the parent level is locked the whole marker is hidden, so the locked look further down
    // appears only inside an unlocked level.
    if (progress.GetLevelProgressState(*subLevel->ParentLevel) == LevelProgressState::Locked) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    LevelProgressState state = progress.GetSubLevelProgressState(*subLevel);
    SetActive(_s.GlowEffect, state == LevelProgressState::InProgress);
    // Indexes count from 0 and labels from 1: level index 0 with sub-level index 2 reads 1-3.
    const int level = subLevel->ParentLevel->Index + 1;
    const int sub = subLevel->Index + 1;
    switch (state) {
        case LevelProgressState::Completed:
            SetActive(_s.LockImage, false);
            SetActive(_s.TreeImage, true);
            if (_s.BottomText) {
                _s.BottomText->Value = fmt::format("{0}-{1} Completed", level, sub);
                _s.BottomText->TextColor = Styles::StyleConstants::FullXpBarColor;
            }
            break;
        case LevelProgressState::InProgress:
            SetActive(_s.LockImage, false);
            SetActive(_s.TreeImage, true);
            if (_s.BottomText) _s.BottomText->TextColor = White;
            // Without a level model there is nothing to follow, and the label stands at 0%.
            if (_s.LevelModel)
                _progressUpdate = _s.LevelModel->CurrentProgress.AsObservable().Subscribe(
                    [this](const float& p) { ReloadProgress(p); });
            else
                ReloadProgress(0);
            break;
        case LevelProgressState::Locked:
            SetActive(_s.LockImage, true);
            SetActive(_s.TreeImage, false);
            if (_s.BottomText) {
                _s.BottomText->Value = fmt::format("Chapter {0}-{1}", level, sub);
                _s.BottomText->TextColor = White;
            }
            break;
    }
}

void MapSubLevelView::ReloadProgress(float progress) {
    // Rounds to a whole percent; in the default rounding mode exact halves go to the even
    // neighbour, so 0.125 shows 12% and 0.375 shows 38%.
    if (_s.BottomText) _s.BottomText->Value = fmt::format("In Progress {0}%", (long long)std::nearbyint(double(progress) * 100));
}

void MapSubLevelView::ReloadTooltip() {
    SetActive(_s.Tooltip, false);
    const Data::MapSubLevel* sub = _s.SubLevel;
    if (!sub) return;
    // A sub-level without a parent is labelled as if it belonged to level 1.
    const int level = sub->ParentLevel ? sub->ParentLevel->Index + 1 : 1;
    if (_s.LevelNameText) _s.LevelNameText->Value = fmt::format("{0}-{1} {2}", level, sub->Index + 1, sub->Name);
    if (_s.IncomeText) {
        std::string token = _s.BasicCurrency ? _s.BasicCurrency->InTextActiveToken : std::string();
        // The income is stored per second and shown per hour: 2 per second is formatted as 7200.
        _s.IncomeText->Value =
            Services::PriceFormatter::FormatPrice(double(sub->PassiveIncomePerSecond) * 3600, false) + token + "/h";
    }
}

// Reads the tooltip object's own active flag, so there is no separate state to keep in step; a
// missing tooltip counts as hidden.
bool MapSubLevelView::TooltipShown() const { return _s.Tooltip && _s.Tooltip->IsActiveSelf(); }

void MapSubLevelView::ToggleTooltip() {
    // Taps on a locked or unfinished sub-level do nothing.
    if (!_s.SubLevel || !_s.LevelProgressService ||
        _s.LevelProgressService->GetSubLevelProgressState(*_s.SubLevel) != LevelProgressState::Completed)
        return;
    // Stopped before either branch. Otherwise, closing the tooltip by hand and opening it again
    // would let the first timer cut the second showing short.
    _timer.Dispose();
    if (TooltipShown()) {
        SetActive(_s.Tooltip, false);
        return;
    }
    SetActive(_s.Tooltip, true);
    // Above the markers beside it, whose labels would otherwise be drawn over the tooltip.
    GetGameObject().GetTransform().SetAsLastSibling();
    _timer = Engine::Rx::Timer(GetRuntime().GetScheduler(), TooltipSeconds).Subscribe([this](const long&) { SetActive(_s.Tooltip, false); });
}

}  // namespace UI::Map
