/*
 * Connects the review button to ReviewHelper::Rate; Init clears earlier subscriptions first, so
 * repeated calls do not stack up handlers.
 */
#include "game/ui/review/ReviewWindow.h"

#include "engine/ui/Button.h"
#include "game/ui/review/ReviewHelper.h"

namespace UI::Review {

void ReviewWindow::Init() {
    Subscriptions().Clear();
    if (_reviewButton && _reviewHelper)
        Subscriptions().Add(
            _reviewButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { _reviewHelper->Rate(); }));
}

}  // namespace UI::Review
