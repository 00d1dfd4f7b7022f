/*
 * Switches a tab button between its lit and unlit look and passes its clicks on. It doesn't light
 * itself when clicked: whoever listens to the clicks has to call SetActive.
 */
#include "game/ui/lumberjacks/LumberjacksListTabButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UI::Windows::Lumberjacks {

void LumberjacksListTabButton::SetActive(bool active) {
    _on = active;
    // The state is recorded before this test, so IsOn answers correctly even without an image.
    if (!_backgroundImage) return;
    _backgroundImage->SpriteId = active ? OnSprite : OffSprite;
    _backgroundImage->Color = active ? OnColor : OffColor;
}

void LumberjacksListTabButton::SetNotificationActive(bool active) {
    if (_notificationIcon) _notificationIcon->SetActive(active);
}

bool LumberjacksListTabButton::NotificationShown() const { return _notificationIcon && _notificationIcon->IsActiveSelf(); }

Engine::Rx::Observable<Engine::Rx::Unit> LumberjacksListTabButton::OnButtonClickAsObservable() const {
    // Without a button the caller still gets a stream it can subscribe to.
    return _button ? _button->OnClick() : Engine::Rx::Empty<Engine::Rx::Unit>();
}

}  // namespace UI::Windows::Lumberjacks
