#pragma once
#include "game/services/season/NewSeason.h"
#include "game/ui/windows/Window.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
}
namespace Services::Season {
class SeasonModel;
}

namespace UI::Windows {

// Shown after the map's last sub-level: a celebration and no reward. Its new-season button
// starts the map again with a larger income bonus; otherwise it closes only through its
// close buttons.
class AllLevelsCompletedWindow : public Window {
public:
    // The next season's parts; any pointer may be null (then there is no new season).
    struct SeasonParts {
        Engine::UI::Button* NewSeasonButton = nullptr;
        // "Season 2: income x1.25": what the next season brings.
        Engine::UI::Text* NextSeasonText = nullptr;
        Services::Season::SeasonModel* Season = nullptr;
        Services::Season::NewSeason NewSeason;
    };

    AllLevelsCompletedWindow(Parts parts, Gameplay::UI::ParticleEffect* particles,
                             Game::Scripts::Services::Analytics::AnalyticsEvent* allLevelsCompletedEvent,
                             SeasonParts season)
        : Window(std::move(parts)),
          _particles(particles),
          _allLevelsCompletedEvent(allLevelsCompletedEvent),
          _season(std::move(season)) {}
    AllLevelsCompletedWindow(Parts parts, Gameplay::UI::ParticleEffect* particles,
                             Game::Scripts::Services::Analytics::AnalyticsEvent* allLevelsCompletedEvent)
        : AllLevelsCompletedWindow(std::move(parts), particles, allLevelsCompletedEvent, SeasonParts()) {}

    void Init();
    // What the new-season button does: the reset, then the map's first sub-level.
    void StartNewSeason();

protected:
    // Publishes the analytics event once per instance.
    void Start() override;

private:
    Gameplay::UI::ParticleEffect* _particles;
    Game::Scripts::Services::Analytics::AnalyticsEvent* _allLevelsCompletedEvent;
    SeasonParts _season;
};

}  // namespace UI::Windows
