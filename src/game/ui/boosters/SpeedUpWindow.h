#pragma once
#include "game/ui/boosters/BoosterWindow.h"

namespace UI::Boosters {

// Offers the speed-up: the game clock runs at the booster's time scale for a while.
class SpeedUpWindow : public BoosterWindow {
public:
    using BaseWindow = BoosterWindow;

    SpeedUpWindow(Parts parts, Buttons buttons, Gameplay::Model::BoostersModel* boostersModel, Audio::Sound* sound)
        : BoosterWindow(std::move(parts), buttons, boostersModel), _sound(sound) {}

protected:
    void Accept() override;

private:
    Audio::Sound* _sound;
};

}  // namespace UI::Boosters
