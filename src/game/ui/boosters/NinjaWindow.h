#pragma once
#include "game/ui/boosters/BoosterWindow.h"

namespace UI::Boosters {

// Offers the ninja: a very strong extra worker for a while.
class NinjaWindow : public BoosterWindow {
public:
    using BaseWindow = BoosterWindow;
    using BoosterWindow::BoosterWindow;

protected:
    void Accept() override;
};

}  // namespace UI::Boosters
