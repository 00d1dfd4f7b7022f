#include "game/variables/LightVariable.h"
#include "game/content/GameContent.h"

#include "engine/scene/DataAsset.h"
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphError.h"
#include "engine/platform/ExecutablePath.h"
#include "game/content/AnalyticsContent.h"
#include "game/content/BoostersContent.h"
#include "game/content/ReviewContent.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/content/CompanyContent.h"
#include "game/content/ContentReader.h"
#include "game/content/CurrenciesContent.h"
#include "game/content/InterfaceContent.h"
#include "game/content/LayoutsContent.h"
#include "game/content/LooksContent.h"
#include "game/content/MapContent.h"
#include "game/content/SoundsContent.h"
#include "game/content/StylesContent.h"
#include "game/content/UpgradesContent.h"
#include "game/content/WorkersContent.h"
#include "game/content/WorkforceContent.h"
#include "game/content/SaveContent.h"
#include "game/content/ShopContent.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/season/SeasonModel.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/ui/vault/VaultPrefabs.h"
#include "game/content/VariablesContent.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/actions/WorkerActions.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/services/Currency.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/PersistentDataSerializer.h"
#include "game/variables/PreferencesSerializer.h"
#include "game/visuals/MeshLibrary.h"

#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/variables/BoolVariable.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Content {

std::filesystem::path GameContent::DefaultDirectory() {
    if (const char* env = std::getenv("TIMBERCREW_CONTENT"); env && *env) return env;
    std::vector<std::filesystem::path> candidates;
    if (auto exe = Engine::ExecutablePath(); !exe.empty()) candidates.push_back(InstalledDirectory(exe));
    candidates.emplace_back(TIMBERCREW_CONTENT_DIR);
    return FirstWithContent(candidates);
}

std::filesystem::path GameContent::FirstWithContent(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / "map.json", ec)) return dir;
    }
    return candidates.empty() ? std::filesystem::path() : candidates.back();
}

std::filesystem::path GameContent::InstalledDirectory(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "share" / "timbercrew";
}

namespace {

template <typename T>
void Require(const Engine::AssetRegistry& assets, const char* file, const char* name, const char* what) {
    if (!assets.Find<T>(name))
        throw ContentError(fmt::format("{}: the game needs {} named \"{}\", which is missing", file, what, name));
}

// Every asset that code looks up by name, checked once at load: a missing one stops the start
// here with the file to fix, instead of a feature quietly doing nothing later.
void CheckAssetsTheGameNeeds(const Engine::AssetRegistry& assets) {
    using Services::CompanyAttributes::DoubleCompanyAttribute;
    using Services::CompanyAttributes::IntCompanyAttribute;
    for (const char* name : {"TruckCapacity", "StorageCapacity"})
        Require<IntCompanyAttribute>(assets, "upgrades.json", name, "a whole-number upgrade");
    for (const char* name : {"TruckSpeed", "TruckLoadingSpeed", "PricePerLog", "ProcessingTime"})
        Require<DoubleCompanyAttribute>(assets, "upgrades.json", name, "an upgrade");
    for (const char* name : {"SoundChop", "SoundImpact", "SoundLevelUp", "SoundLogDrop", "SoundMachineryLoop",
                             "SoundTreeFall", "SoundTruckHorn", "SoundAmbientForest", "SoundMusicLoop",
                             "SoundButtonClick", "SoundWindowOpen"})
        Require<Audio::Sound>(assets, "sounds.json", name, "a sound");
    Require<Game::Src::Analytics::StackedAnalyticsEvent>(assets, "analytics.json", "LevelCompletedAnalyticsEvent",
                                                         "a counted event");
    Require<Game::Scripts::Services::Analytics::AnalyticsEvent>(assets, "analytics.json",
                                                                "AllLevelsCompletedAnalyticsEvent", "an event");
    Require<Korvel::Variables::BoolVariable>(assets, "variables.json", "BonusOffersEnabled", "a bool variable");
    Require<UI::Styles::RarityStyles>(assets, "styles.json", "RarityStyles", "the rarity styles");
}

}  // namespace

GameContent GameContent::Load(const std::filesystem::path& dir, Engine::AssetRegistry& assets) {
    using namespace Korvel::Variables::Persistance;
    GameContent c;

    // Each file may refer to assets of the files before it, by name.
    LoadVariables(ContentFile::Load(dir / "variables.json").Root(), assets);
    LoadAnalytics(ContentFile::Load(dir / "analytics.json").Root(), assets);
    LoadCurrencies(ContentFile::Load(dir / "currencies.json").Root(), assets);
    c.Coins = assets.Find<Services::Currency>("Coins");
    c.Gems = assets.Find<Services::Currency>("Gems");
    if (!c.Coins || !c.Gems) throw ContentError("currencies.json: $.currencies: expected the assets \"Coins\" and \"Gems\"");
    c.Company = &LoadCompany(ContentFile::Load(dir / "company.json").Root(), assets);
    c.Upgrades = &LoadUpgrades(ContentFile::Load(dir / "upgrades.json").Root(), assets);
    LoadStyles(ContentFile::Load(dir / "styles.json").Root(), assets);
    LoadSounds(ContentFile::Load(dir / "sounds.json").Root(), assets);
    c.Workers = LoadWorkerTables(ContentFile::Load(dir / "workers.json").Root(), assets);
    c.Experience = c.Workers.Experience;
    c.Looks = &LoadLooks(ContentFile::Load(dir / "looks.json").Root(), assets);
    c.Workforce = &LoadWorkforce(ContentFile::Load(dir / "workforce.json").Root(), assets);

    c.Map = &LoadMap(ContentFile::Load(dir / "map.json").Root(), assets);
    LoadTreeKinds(ContentFile::Load(dir / "trees.json").Root(), assets);
    c.Layouts = LoadLayouts(dir / "layouts", *c.Map, assets);
    c.Meshes = &Visuals::MeshLibrary::Build(assets);

    using namespace Gameplay::Model;
    using Gameplay::Systems::Jobs::JobsList;
    c.Level.ChoppedTrees = &assets.Create<ChoppedTreesList>("ChoppedTreesList");
    c.Level.TruncatedTrees = &assets.Create<TruncatedTreesList>("TruncatedTreesList");
    c.Level.DropPoints = &assets.Create<DropPointsList>("DropPointsList");
    c.Level.PickupPlaces = &assets.Create<LogPickupPlacesList>("LogPickupPlacesList");
    c.Level.Level = &assets.Create<LevelModel>("LevelModel");
    c.Level.Level->Wire(c.Level.ChoppedTrees, c.Level.TruncatedTrees, c.Level.PickupPlaces);
    c.Level.Jobs = &assets.Create<Gameplay::Systems::Jobs::JobSystem>("JobSystem");
    c.Level.WaitingJobs = &assets.Create<JobsList>(JobsList::WaitingJobsAssetName);
    c.Level.InProgressJobs = &assets.Create<JobsList>(JobsList::InProgressJobsAssetName);

    c.Boosters = &LoadBoosters(ContentFile::Load(dir / "boosters.json").Root(), assets);

    // The graph's actions name the level's assets, so it is read once they exist.
    Engine::Fsm::ActionRegistry actions = Engine::Fsm::ActionRegistry::WithStockActions();
    Gameplay::Actions::RegisterWorkerActions(actions, assets);
    try {
        c.WorkerGraph = std::make_shared<const Engine::Fsm::Graph>(Engine::Fsm::Graph::FromFile(dir / "fsm" / "worker.json", actions));
    } catch (const Engine::Fsm::GraphError& e) {
        throw ContentError(e.what());
    }

    c.LevelProgress = &assets.Create<Services::LevelProgress::LevelProgressService>("LevelProgressService");
    c.LevelProgress->SetMapLevelsList(c.Map);
    c.Review = &LoadReview(ContentFile::Load(dir / "review.json").Root(), assets);
    c.ShopOffers = &LoadShop(ContentFile::Load(dir / "shop.json").Root(), assets);
    c.DailyReward = assets.Find<Services::DailyReward::DailyRewardModel>("DailyRewardModel");
    c.PassiveIncome = assets.Find<Services::PassiveIncome::PassiveIncomeData>("PassiveIncomeData");
    c.Season = &assets.Create<Services::Season::SeasonModel>("SeasonModel");
    c.Storage = &assets.Create<UI::Utils::GenericStorage>("GenericStorage");
    InterfaceTexts texts = LoadInterface(ContentFile::Load(dir / "interface.json").Root(), assets);
    c.Unlocks = texts.Unlocks;
    c.Credits = texts.Credits;

    assets.Create<PersistentDataSerializer>("FileSerializer");
    assets.Create<PreferencesSerializer>("PreferencesSerializer");

    CheckAssetsTheGameNeeds(assets);
    SaveSetup setup = LoadSaveSetup(ContentFile::Load(dir / "save.json").Root(), assets);
    c.Persistors = setup.Persistors;
    c.AutosaveInterval = setup.AutosaveInterval;
    // A light has no text form: made after the save set-up, which would ask who saves it.
    assets.Create<Korvel::Variables::LightVariable>("MainLight");
    c.Windows = &UI::Windows::CreateWindowsList(assets, UI::Windows::WindowReferences::Find(assets));
    UI::Windows::Other::AddVaultWindows(*c.Windows, UI::Windows::Other::VaultReferences::Find(assets));
    UI::ShellReferences shell = UI::ShellReferences::Find(assets);
    shell.Credits = c.Credits;
    UI::ShellPrefabs::AddWindowTemplates(*c.Windows, shell);
    return c;
}

}  // namespace Content
