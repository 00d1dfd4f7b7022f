/*
 * Yes starts whatever booster type it was built with; no model, no start.
 */
#include "game/ui/boosters/BoosterQuestionWindow.h"

#include "game/gameplay/model/BoostersModel.h"

namespace UI::Boosters {

void BoosterQuestionWindow::Accept() {
    if (Model()) Model()->Start(_type);
}

}  // namespace UI::Boosters
