#pragma once
#include "game/ui/windows/RewardPanel.h"
#include "game/ui/windows/Window.h"

namespace Audio {
class Sound;
}
namespace Data {
class MapSubLevel;
}
namespace Game::Src::Analytics {
class StackedAnalyticsEvent;
}
namespace Gameplay::Model {
class LevelModel;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace UI::Review {
class ReviewHelper;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Windows {

// Pays the finished sub-level's reward and starts the next sub-level.
class LevelCompletedWindow : public Window {
public:
    // The editor-set references; any may be null.
    struct Setup {
        RewardPanel Panel;
        Gameplay::Model::LevelModel* LevelModel = nullptr;
        Audio::Sound* LevelCompletedSound = nullptr;
        UI::Review::ReviewHelper* ReviewHelper = nullptr;
        Game::Src::Analytics::StackedAnalyticsEvent* LevelCompletedAnalyticsEvent = nullptr;
        // Told when the reward is taken, so that it is not offered again at the next start.
        Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
        // The "Continue by itself" setting: while on, Continue is pressed for a player who is away.
        Korvel::Variables::BoolVariable* ContinueByItself = nullptr;
    };
    // Real seconds from opening until the setting presses Continue.
    static constexpr double ContinueByItselfSeconds = 10;

    LevelCompletedWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) { _usesUpdate = true; }

    void Init();
    // Loads `nextSubLevel`; once it is open, asks for a review where its flags say so.
    void StartNextSubLevel(const Data::MapSubLevel* nextSubLevel);

    // The sub-level after `current`: its successor, or the first of the next level.
    static const Data::MapSubLevel* NextAfter(const Data::MapSubLevel& current);
    const RewardPanel& Panel() const { return _s.Panel; }

protected:
    void Start() override;
    void Update() override;

private:
    Setup _s;
    // Real time since Init; the game clock's speed-up does not shorten the wait.
    double _openSeconds = 0;
    bool _waitingToContinue = false;
};

}  // namespace UI::Windows
