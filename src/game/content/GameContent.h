#pragma once
#include "game/content/UpgradeRef.h"
#include "game/content/WorkersContent.h"

#include <filesystem>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace Services::Statistics {
class StatisticsModel;
}
namespace Engine {
class AssetRegistry;
}
namespace Data {
class MapLevelsList;
}
namespace Services::LevelProgress {
class LevelProgressService;
}
namespace UI::Utils {
class GenericStorage;
}
namespace Korvel::Variables::Persistance {
class VariablePersistor;
}
namespace Services {
class Currency;
}
namespace Services::DailyReward {
class DailyRewardModel;
}
namespace Services::PassiveIncome {
class PassiveIncomeData;
}
namespace Services::Season {
class SeasonModel;
}
namespace Data {
class ShopOffersList;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}
namespace Engine::Fsm {
class Graph;
}
namespace Gameplay::Model {
class BoostersModel;
class CompanyModel;
class LumberjacksModel;
}
namespace Data {
class LumberjackVisualsList;
class ExperienceData;
class SubLevelLayout;
}

namespace Gameplay::Model {
class ChoppedTreesList;
class TruncatedTreesList;
class DropPointsList;
class LogPickupPlacesList;
class LevelModel;
}  // namespace Gameplay::Model
namespace Gameplay::Systems::Jobs {
class JobSystem;
class JobsList;
}  // namespace Gameplay::Systems::Jobs

namespace Visuals {
class MeshLibrary;
}
namespace Engine::UI {
class SpriteAtlas;
}

namespace UI::Review {
class ReviewHelper;
}
namespace UI::Windows {
class WindowsList;
}
namespace Data {
class UnlockStrings;
}
namespace Audio {
class Sound;
}
namespace Engine {
class AudioMixer;
}
namespace Services::CompanyAttributes {
class DoubleCompanyAttribute;
class IntCompanyAttribute;
}
namespace Korvel::Variables {
class BoolVariable;
class IntVariable;
class LightVariable;
class StringVariable;
}
namespace Game::Scripts::Services::Analytics {
class AnalyticsEvent;
}
namespace Game::Src::Analytics {
class StackedAnalyticsEvent;
}
namespace UI::Styles {
class ColoredButtonStyle;
class TextStyle;
class JobIconsList;
class RarityStyles;
}

namespace Content {

// The open sub-level's shared assets; each sub-level scene refills them.
struct LevelAssets {
    Gameplay::Model::ChoppedTreesList* ChoppedTrees = nullptr;
    Gameplay::Model::TruncatedTreesList* TruncatedTrees = nullptr;
    Gameplay::Model::DropPointsList* DropPoints = nullptr;
    Gameplay::Model::LogPickupPlacesList* PickupPlaces = nullptr;
    Gameplay::Model::LevelModel* Level = nullptr;
    Gameplay::Systems::Jobs::JobSystem* Jobs = nullptr;
    Gameplay::Systems::Jobs::JobsList* WaitingJobs = nullptr;
    Gameplay::Systems::Jobs::JobsList* InProgressJobs = nullptr;
};

// The sounds the code plays, from content/sounds.json (each "Sound<Field>").
struct SoundAssets {
    Audio::Sound* Chop = nullptr;
    Audio::Sound* TreeCreak = nullptr;
    Audio::Sound* TreeFall = nullptr;
    Audio::Sound* Impact = nullptr;
    Audio::Sound* LogDrop = nullptr;
    Audio::Sound* MachineryLoop = nullptr;
    Audio::Sound* TruckEngineLoop = nullptr;
    Audio::Sound* TruckHorn = nullptr;
    Audio::Sound* Coin = nullptr;
    Audio::Sound* Gem = nullptr;
    Audio::Sound* LevelUp = nullptr;
    Audio::Sound* ButtonClick = nullptr;
    Audio::Sound* WindowOpen = nullptr;
    Audio::Sound* AmbientForest = nullptr;
    Audio::Sound* MusicLoop = nullptr;
    Engine::AudioMixer* Mixer = nullptr;
};

// The variables the interface binds to, from content/variables.json, and the recorded light.
struct VariableAssets {
    Korvel::Variables::BoolVariable* MusicOn = nullptr;
    Korvel::Variables::BoolVariable* SfxOn = nullptr;
    Korvel::Variables::BoolVariable* TermsAccepted = nullptr;  // "TermsAndPrivacyAccepted"
    Korvel::Variables::BoolVariable* ContinueByItself = nullptr;
    Korvel::Variables::IntVariable* NumberNotation = nullptr;  // a PriceFormatter::Notation
    Korvel::Variables::IntVariable* InterfaceScale = nullptr;  // percent; 0 until a first start picks one
    Korvel::Variables::IntVariable* FirstTimeHintStep = nullptr;  // 0..3, FirstTimeHint::Steps when done
    Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    Korvel::Variables::BoolVariable* AnyLumberjackHired = nullptr;
    Korvel::Variables::IntVariable* SelectedSorting = nullptr;
    Korvel::Variables::StringVariable* LastLevelRewarded = nullptr;
    Korvel::Variables::LightVariable* MainLight = nullptr;  // made by the loader
};

// The events the code sends, from content/analytics.json ("<Field>AnalyticsEvent").
struct EventAssets {
    Game::Src::Analytics::StackedAnalyticsEvent* LevelCompleted = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* AllLevelsCompleted = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* LumberjackHired = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* LumberjackLevelUp = nullptr;
    Game::Scripts::Services::Analytics::AnalyticsEvent* StatIncreased = nullptr;
};

// The styles the interface draws with, from content/styles.json (the buttons' from interface.json).
struct StyleAssets {
    UI::Styles::RarityStyles* Rarities = nullptr;  // "RarityStyles"
    UI::Styles::JobIconsList* JobIcons = nullptr;  // "JobIconsList"
    UI::Styles::ColoredButtonStyle* GreenButton = nullptr;  // "ButtonStyleGreen"
    UI::Styles::ColoredButtonStyle* RedButton = nullptr;  // "ButtonStyleRed"
    UI::Styles::TextStyle* TitleText = nullptr;  // "TextStyleTitle"
    UI::Styles::TextStyle* BodyText = nullptr;  // "TextStyleBody"
};

// Every data asset of the game, made from the content folder. Loading checks each file
// and throws ContentError naming the file, the place in it and what was expected.
struct GameContent {
    Data::MapLevelsList* Map = nullptr;
    Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
    UI::Utils::GenericStorage* Storage = nullptr;
    Services::Currency* Coins = nullptr;
    Services::Currency* Gems = nullptr;
    Gameplay::Model::CompanyModel* Company = nullptr;
    Services::CompanyAttributes::CompanyAttributesList* Upgrades = nullptr;
    Gameplay::Model::LumberjacksModel* Workforce = nullptr;
    Data::LumberjackVisualsList* Looks = nullptr;
    Data::ExperienceData* Experience = nullptr;
    WorkerTables Workers;
    UI::Review::ReviewHelper* Review = nullptr;
    UI::Windows::WindowsList* Windows = nullptr;
    // What each company level opens, and the credits' text (content/interface.json).
    Data::UnlockStrings* Unlocks = nullptr;
    std::string Credits;
    // The interface's icons (content/icons/atlas.json); every icon the content names is in it.
    Engine::UI::SpriteAtlas* Icons = nullptr;
    Gameplay::Model::BoostersModel* Boosters = nullptr;
    Services::PassiveIncome::PassiveIncomeData* PassiveIncome = nullptr;
    Services::Season::SeasonModel* Season = nullptr;
    Services::Statistics::StatisticsModel* Statistics = nullptr;
    Services::DailyReward::DailyRewardModel* DailyReward = nullptr;
    Data::ShopOffersList* ShopOffers = nullptr;
    // The state graph every worker runs (content/fsm/worker.json).
    std::shared_ptr<const Engine::Fsm::Graph> WorkerGraph;
    std::map<std::string, Data::SubLevelLayout*> Layouts;  // by sub-level id
    // The meshes and materials the views wear, made once the layouts and looks are read.
    Visuals::MeshLibrary* Meshes = nullptr;
    LevelAssets Level;
    SoundAssets Sounds;
    VariableAssets Variables;
    EventAssets Events;
    StyleAssets Styles;
    std::vector<Korvel::Variables::Persistance::VariablePersistor*> Persistors;
    // One per UpgradeNeeds() entry: the upgrade as the kind its ref asks for (null in content
    // put together by hand that lacks it).
    std::vector<void*> UpgradeSlots;
    int AutosaveInterval = 30;

    // Creates the assets in the registry; the caller enables them all afterwards. Every typed
    // field above is filled here: the only place an asset is looked up by its name.
    static GameContent Load(const std::filesystem::path& contentDir, Engine::AssetRegistry& assets);
    // Content put together by hand (tests, tools): each typed field that the registry holds
    // under its content name, the others left null. Nothing is created or checked.
    static GameContent FromAssets(const Engine::AssetRegistry& assets);

    // The upgrade a ref names; checked by Load, so never null in loaded content.
    template <typename T>
    T* Upgrade(const UpgradeRef<T>& ref) const {
        return ref.Slot() < UpgradeSlots.size() ? static_cast<T*>(UpgradeSlots[ref.Slot()]) : nullptr;
    }
    // The folder the game reads: $TIMBERCREW_CONTENT if set; else share/timbercrew of the
    // prefix the binary is installed in (<prefix>/bin/timbercrew), so an installed or unpacked
    // game finds its own wherever it lies; else the one beside the sources (the build tree).
    static std::filesystem::path DefaultDirectory();
    // The first candidate that holds content (a map.json), else the last one, so that the
    // loader's error names a folder.
    static std::filesystem::path FirstWithContent(const std::vector<std::filesystem::path>& candidates);
    // <prefix>/share/timbercrew for a binary at <prefix>/bin/<name>.
    static std::filesystem::path InstalledDirectory(const std::filesystem::path& executable);
};

}  // namespace Content
