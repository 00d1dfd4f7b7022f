#pragma once
#include "game/services/saveexport/SaveArchive.h"
#include "engine/scene/Prefab.h"
#include "game/ui/tabbar/TabId.h"

#include <array>
#include <string>

namespace Services::Statistics {
class StatisticsModel;
}
namespace Audio {
class Sound;
}
namespace Data {
class MapLevelsList;
class UnlockStrings;
}  // namespace Data
namespace Engine {
class AssetRegistry;
class AudioMixer;
class GameObject;
}  // namespace Engine
namespace Content {
struct GameContent;
}
namespace Gameplay::Model {
class ChoppedTreesList;
class CompanyModel;
class DropPointsList;
class LevelModel;
class LumberjacksModel;
class TruncatedTreesList;
}
namespace Korvel::Variables {
class BoolVariable;
class IntVariable;
class StringVariable;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
class DoubleCompanyAttribute;
}
namespace Services::DailyReward {
class DailyRewardModel;
}
namespace Services::PassiveIncome {
class PassiveIncomeData;
}
namespace Services::LevelProgress {
class LevelProgressService;
}
namespace UI::Review {
class ReviewHelper;
}
namespace UI::Styles {
class ColoredButtonStyle;
class TextStyle;
}
namespace UI::TabBar {
class TabBarController;
}
namespace UI::Utils {
class GenericStorage;
}
namespace UI::Windows {
struct WindowFrame;
}

namespace Services::Season {
class SeasonModel;
}
namespace UI {

// What the player's controls around the level are wired to: the company panel, the tab
// bar, the settings and the windows they open (registered in WindowRegistry). Every pointer may be null.
struct ShellReferences {
    Gameplay::Model::CompanyModel* Company = nullptr;
    Services::Currency* Coins = nullptr;
    Services::Currency* Gems = nullptr;
    Services::CompanyAttributes::CompanyAttributesList* Upgrades = nullptr;
    Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
    const Data::MapLevelsList* Map = nullptr;
    UI::Utils::GenericStorage* Storage = nullptr;
    const Data::UnlockStrings* Unlocks = nullptr;
    UI::Review::ReviewHelper* Review = nullptr;
    Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    Korvel::Variables::BoolVariable* MusicOn = nullptr;
    Korvel::Variables::BoolVariable* SfxOn = nullptr;
    Korvel::Variables::BoolVariable* ContinueByItself = nullptr;
    Korvel::Variables::IntVariable* NumberNotation = nullptr;
    Korvel::Variables::IntVariable* InterfaceScale = nullptr;
    Services::SaveExport::SaveArchive::Layout SaveLayout;
    const Services::Season::SeasonModel* Season = nullptr;  // "SeasonModel"; null: no season shown
    Services::Statistics::StatisticsModel* Statistics = nullptr;
    Korvel::Variables::BoolVariable* TermsAccepted = nullptr;
    Engine::AudioMixer* Mixer = nullptr;
    const UI::Styles::ColoredButtonStyle* GreenStyle = nullptr;
    const UI::Styles::ColoredButtonStyle* RedStyle = nullptr;
    Audio::Sound* OpenSound = nullptr;
    Audio::Sound* CloseSound = nullptr;
    Audio::Sound* LevelUpSound = nullptr;
    const UI::Styles::TextStyle* TitleStyle = nullptr;  // every window's title
    Gameplay::Model::LumberjacksModel* Workforce = nullptr;
    Services::PassiveIncome::PassiveIncomeData* Vault = nullptr;
    const Services::CompanyAttributes::DoubleCompanyAttribute* VaultCapacity = nullptr;
    const Korvel::Variables::StringVariable* LastLevelRewarded = nullptr;
    const Services::DailyReward::DailyRewardModel* DailyReward = nullptr;
    // The first-time hint: its saved step and the level it watches.
    Korvel::Variables::IntVariable* FirstTimeHintStep = nullptr;
    Gameplay::Model::LevelModel* Level = nullptr;
    Gameplay::Model::ChoppedTreesList* ChoppedTrees = nullptr;
    Gameplay::Model::TruncatedTreesList* TruncatedTrees = nullptr;
    Gameplay::Model::DropPointsList* Storages = nullptr;
    std::array<Engine::Prefab, 4> TabWindows;  // by TabId
    std::string Credits;

    static ShellReferences From(const Content::GameContent& content);
};

// Builders of the interface shell: the company panel and the settings button in the top
// bar, the bottom tab bar with its tab windows, and the windows of this shell.
class ShellPrefabs {
public:
    static constexpr float TabBarHeight = 116;
    static constexpr int MapUnlockSubLevel = 3;  // the map tab opens once this sub-level (over the map) is done

    // Adds the panel, the settings button, the tab bar and the services behind them
    // (audio switches, terms opener) to the interface canvas, below `topBar`.
    static UI::TabBar::TabBarController& BuildShell(Engine::GameObject& canvas, Engine::GameObject& topBar,
                                                    const ShellReferences& refs);

    static Engine::Prefab CompanyLevelUpWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& frame);
    static Engine::Prefab SettingsWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& frame);
    static Engine::Prefab CreditsWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& frame);
    static Engine::Prefab StatisticsWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& frame);
    static Engine::Prefab ImportSaveWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& frame);
    // The settings window's list of the keyboard's short ways.
    static constexpr const char* KeysLine = "Keys: 1-4 tabs, Space or Enter the main button, Tab worker tabs, Esc close";
    static Engine::Prefab TermsOfUseWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& frame);
    // A tab window with its title and a close button and nothing else yet.
    static Engine::Prefab EmptyTabWindowPrefab(const std::string& kind, const std::string& title);
};

}  // namespace UI
