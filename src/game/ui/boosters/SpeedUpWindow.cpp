#include "game/ui/boosters/SpeedUpWindow.h"

#include "engine/Runtime.h"
#include "game/audio/Sound.h"
#include "game/gameplay/model/BoostersModel.h"

namespace UI::Boosters {

void SpeedUpWindow::Accept() {
    if (!Model()) return;
    Model()->Start(Gameplay::Model::BoosterType::SpeedUp);
    // At once, without waiting for the time view's next frame.
    GetRuntime().GetTime().TimeScale = Model()->TimeScale();
    if (_sound) _sound->Play(Engine::Vector3(0));
}

}  // namespace UI::Boosters
