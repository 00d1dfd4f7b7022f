#pragma once
#include "game/ui/windows/Window.h"

namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
}

namespace UI::Windows {

// Shown after the map's last sub-level: a celebration and no reward. It closes only through
// its close buttons.
class AllLevelsCompletedWindow : public Window {
public:
    AllLevelsCompletedWindow(Parts parts, Gameplay::UI::ParticleEffect* particles,
                             Game::Scripts::Services::Analytics::AnalyticsEvent* allLevelsCompletedEvent)
        : Window(std::move(parts)), _particles(particles), _allLevelsCompletedEvent(allLevelsCompletedEvent) {}

    void Init();

protected:
    // Publishes the analytics event once per instance.
    void Start() override;

private:
    Gameplay::UI::ParticleEffect* _particles;
    Game::Scripts::Services::Analytics::AnalyticsEvent* _allLevelsCompletedEvent;
};

}  // namespace UI::Windows
