/*
 * Holds one tab button's look and on/off state, while the choice of tab is left to its user. The
 * widgets come through the constructor and aren't owned; the sprites and colours are public and
 * can be set afterwards.
 */
#pragma once
#include "engine/core/Color.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI

namespace UI::Windows::Lumberjacks {

// One of the worker window's three tab buttons, lit while its tab shows, with a badge.
class LumberjacksListTabButton : public Engine::Component {
public:
    LumberjacksListTabButton(Engine::UI::Image* backgroundImage, Engine::UI::Button* button,
                             Engine::GameObject* notificationIcon)
        : _backgroundImage(backgroundImage), _button(button), _notificationIcon(notificationIcon) {}

    // Read when SetActive runs, so a change made later shows only after the next call.
    std::string OnSprite, OffSprite;
    Engine::Color OnColor{0.36f, 0.55f, 0.85f, 1}, OffColor{0.3f, 0.33f, 0.4f, 1};

    void SetActive(bool active);
    void SetNotificationActive(bool active);
    Engine::Rx::Observable<Engine::Rx::Unit> OnButtonClickAsObservable() const;
    bool IsOn() const { return _on; }
    bool NotificationShown() const;

private:
    Engine::UI::Image* _backgroundImage;
    Engine::UI::Button* _button;
    Engine::GameObject* _notificationIcon;
    // Follows the last SetActive call and isn't read back from the image.
    bool _on = false;
};

}  // namespace UI::Windows::Lumberjacks
