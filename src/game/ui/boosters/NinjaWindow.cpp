/*
 * Accepting starts the ninja booster through the model, or does nothing without one.
 */
#include "game/ui/boosters/NinjaWindow.h"

#include "game/gameplay/model/BoostersModel.h"

namespace UI::Boosters {

void NinjaWindow::Accept() {
    if (Model()) Model()->Start(Gameplay::Model::BoosterType::Ninja);
}

}  // namespace UI::Boosters
