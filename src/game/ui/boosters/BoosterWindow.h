#pragma once
#include "game/ui/windows/Window.h"

#include <functional>

namespace Gameplay::Model {
class BoostersModel;
}

namespace UI::Boosters {

// A booster's offer window: the yes button grants the booster at once, the no button turns
// it down; both end the offer through `onClosed`. The generic close buttons only close the
// window, so the offer keeps running after them.
class BoosterWindow : public Windows::Window {
public:
    struct Buttons {
        Engine::UI::Button* YesButton = nullptr;
        Engine::UI::Button* NoButton = nullptr;
    };

    BoosterWindow(Parts parts, Buttons buttons, Gameplay::Model::BoostersModel* boostersModel)
        : Window(std::move(parts)), _buttons(buttons), _boostersModel(boostersModel) {}

    // A kind that shows more (the rabbit's rewards) adds to it.
    virtual void Init(std::function<void()> onClosed);

protected:
    // What the yes button grants, before the offer ends and the window closes.
    virtual void Accept() = 0;
    Gameplay::Model::BoostersModel* Model() const { return _boostersModel; }

private:
    Buttons _buttons;
    Gameplay::Model::BoostersModel* _boostersModel;
};

}  // namespace UI::Boosters
