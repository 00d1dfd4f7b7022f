/*
 * Connects the yes and no buttons of a booster window to the closed callback and to closing, with
 * yes accepting first.
 */
#include "game/ui/boosters/BoosterWindow.h"

#include "engine/ui/Button.h"

namespace UI::Boosters {

void BoosterWindow::Init(std::function<void()> onClosed) {
    // Drops the handlers of an earlier Init, so a reused window does not answer one click twice.
    Subscriptions().Clear();
    auto closed = std::make_shared<std::function<void()>>(std::move(onClosed));
    if (_buttons.YesButton)
        Subscriptions().Add(_buttons.YesButton->OnClick().Subscribe([this, closed](const Engine::Rx::Unit&) {
            Accept();
            if (*closed) (*closed)();
            Close();
        }));
    if (_buttons.NoButton)
        Subscriptions().Add(_buttons.NoButton->OnClick().Subscribe([this, closed](const Engine::Rx::Unit&) {
            if (*closed) (*closed)();
            Close();
        }));
}

}  // namespace UI::Boosters
