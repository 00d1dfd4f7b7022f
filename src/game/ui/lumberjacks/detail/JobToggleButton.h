#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "game/gameplay/systems/jobs/JobType.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI
namespace UI::Styles {
class JobIconsList;
}

namespace UI::Windows::Lumberjacks::Detail {

// Switches one job kind of a worker on and off; a crossed-out icon shows it off.
class JobToggleButton : public Engine::Component {
public:
    JobToggleButton(Gameplay::Systems::Jobs::JobType jobType, Engine::UI::Button* button, Engine::UI::Image* jobIcon,
                    Engine::UI::Image* disabledJobIcon, const ::UI::Styles::JobIconsList* icons)
        : _jobType(jobType), _button(button), _jobIcon(jobIcon), _disabledJobIcon(disabledJobIcon), _icons(icons) {}

    void Init(Engine::Rx::ReactiveProperty<Gameplay::Systems::Jobs::JobType>& variable);
    void ReloadIcon(Gameplay::Systems::Jobs::JobType jobType);
    // Flips this toggle's kind in `flags`, leaving the other bits alone.
    static Gameplay::Systems::Jobs::JobType Toggled(Gameplay::Systems::Jobs::JobType flags,
                                                    Gameplay::Systems::Jobs::JobType kind);
    // Ends the subscriptions (the window does it when it closes or binds another worker).
    void Clear() { _disposable.Clear(); }

    Gameplay::Systems::Jobs::JobType Kind() const { return _jobType; }

private:
    Gameplay::Systems::Jobs::JobType _jobType;
    Engine::UI::Button* _button;
    Engine::UI::Image* _jobIcon;
    Engine::UI::Image* _disabledJobIcon;
    const ::UI::Styles::JobIconsList* _icons;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Lumberjacks::Detail
