/*
 * Rewrites the season label whenever the season or the income multiplier changes, provided both
 * the text and the model are set.
 */
#include "game/ui/windows/company/SeasonBonusView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/season/SeasonModel.h"

#include <fmt/format.h>

namespace UI::Windows::Company {

void SeasonBonusView::Start() {
    if (!_text || !_season) return;
    Disposables().Add(_season->Season.Subscribe([this](const int&) { Show(); }));
    Disposables().Add(_season->IncomeMultiplier.Subscribe([this](const double&) { Show(); }));
}

void SeasonBonusView::Show() {
    const int season = _season->Season.Value();
    _text->GetGameObject().SetActive(season > 1);
    // The g format drops trailing zeros: a multiplier of 1.5 shows as "x1.5" and 2.0 as "x2".
    _text->Value = fmt::format("Season {} x{:g}", season, _season->IncomeMultiplier.Value());
}

}  // namespace UI::Windows::Company
