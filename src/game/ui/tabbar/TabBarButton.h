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
class Gradient;
class Text;
}  // namespace Engine::UI

namespace UI::TabBar {

// One tab of the bottom bar: its icon and title while open, a lock and what unlocks it
// while locked, and a background that lights up while its window shows.
class TabBarButton : public Engine::Component {
public:
    // The editor-set parts; any may be null.
    struct Setup {
        Engine::UI::Button* Button = nullptr;
        Engine::GameObject* IconImage = nullptr;
        Engine::UI::Text* TitleText = nullptr;
        Engine::GameObject* LockedImage = nullptr;
        Engine::UI::Text* UnlockText = nullptr;
        Engine::UI::Gradient* BackgroundGradient = nullptr;
        Engine::Color SelectedColorTop{1, 1, 1, 1};
        Engine::Color SelectedColorBottom{1, 1, 1, 1};
        Engine::Color UnselectedColorTop{1, 1, 1, 1};
        Engine::Color UnselectedColorBottom{1, 1, 1, 1};
    };

    explicit TabBarButton(Setup setup) : _s(setup) {}

    Engine::Rx::Observable<Engine::Rx::Unit> OnClickAsObservable() const;
    bool IsEnabled() const { return _isEnabled; }
    bool IsSelected() const { return _isSelected; }
    void SetEnabled(bool isEnabled, const std::string& unlockText);
    void SetSelected(bool selected);
    std::string UnlockTextValue() const;
    Engine::UI::Button* GetButton() const { return _s.Button; }

private:
    Setup _s;
    bool _isEnabled = true;
    bool _isSelected = false;
};

}  // namespace UI::TabBar
