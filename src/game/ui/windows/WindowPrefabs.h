#pragma once
#include "engine/scene/Prefab.h"
#include "game/services/season/NewSeason.h"
#include "game/ui/windows/WindowDescriptor.h"

#include <string>

namespace Audio {
class Sound;
}
namespace Engine {
class AssetRegistry;
}
namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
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
namespace Services {
class Currency;
}
namespace Services::LevelProgress {
class LevelProgressService;
}
namespace UI::Review {
class ReviewHelper;
}
namespace Gameplay::Model {
class BoostersModel;
}
namespace Content {
struct GameContent;
}

namespace UI::Styles {
class TextStyle;
}

namespace UI::Windows {

class WindowsList;

// What the window templates are wired to. Every pointer may be null (no sound, no event...).
struct WindowReferences {
    Services::Currency* Coins = nullptr;
    Services::Currency* Gems = nullptr;
    Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    Gameplay::Model::LevelModel* LevelModel = nullptr;
    UI::Review::ReviewHelper* ReviewHelper = nullptr;
    Game::Src::Analytics::StackedAnalyticsEvent* LevelCompletedEvent = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* AllLevelsCompletedEvent = nullptr;
    Audio::Sound* OpenSound = nullptr;
    Audio::Sound* CloseSound = nullptr;
    Audio::Sound* LevelCompletedSound = nullptr;
    const UI::Styles::TextStyle* TitleStyle = nullptr;  // every window's title
    Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
    Gameplay::Model::BoostersModel* Boosters = nullptr;
    Korvel::Variables::BoolVariable* ContinueByItself = nullptr;
    // What a new season resets, for the all-levels-completed window (the season model and the
    // models of a new game); without a season model there is no new season.
    Services::Season::NewSeason::Setup NewSeason;

    static WindowReferences From(const Content::GameContent& content);
};

// The window templates (registered in WindowRegistry). Each root object is named after its kind and fills the canvas; its
// buttons ("NextButton", "BonusButton", "CloseButton", "ReviewButton") carry a "Label" text.
Engine::Prefab ToastMessagePrefab(const WindowReferences& refs);
Engine::Prefab LevelCompletedWindowPrefab(const WindowReferences& refs, const WindowFrame& frame);
Engine::Prefab AllLevelsCompletedWindowPrefab(const WindowReferences& refs, const WindowFrame& frame);
Engine::Prefab GenericRewardWindowPrefab(const WindowReferences& refs, const WindowFrame& frame);
Engine::Prefab ReviewWindowPrefab(const WindowReferences& refs, const WindowFrame& frame);

}  // namespace UI::Windows
