/*
 * Brings together the content the game runs on: it finds the content directory, runs the loaders
 * in the order of their references, and fills one GameContent with pointers to the assets. Load is
 * the full start from disk and throws a ContentError when something required is absent; FromAssets
 * fills the same struct from assets that already exist and leaves null what it cannot find. Both
 * go through the NamedAssets table and FindUpgrade, so those names and kinds are stated once.
 */
#include "game/variables/LightVariable.h"
#include "game/content/GameContent.h"

#include "engine/scene/DataAsset.h"
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphError.h"
#include "engine/platform/ExecutablePath.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/content/AnalyticsContent.h"
#include "game/content/BoostersContent.h"
#include "game/content/ReviewContent.h"
#include "game/ui/windows/WindowRegistry.h"
#include "game/content/CompanyContent.h"
#include "game/content/ContentReader.h"
#include "game/content/CurrenciesContent.h"
#include "game/content/IconsContent.h"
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
#include "game/services/statistics/StatisticsModel.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/content/VariablesContent.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/actions/WorkerActions.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/services/Currency.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/PersistentDataSerializer.h"
#include "game/variables/PreferencesSerializer.h"
#include "game/visuals/MeshLibrary.h"

#include "engine/audio/AudioMixer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/data/ShopOffersList.h"
#include "game/data/UnlockStrings.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/styles/ColoredButtonStyle.h"
#include "game/ui/styles/TextStyle.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/windows/WindowsList.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace Content {

// The environment variable wins outright and is not checked for a map.json; set but empty, it
// counts as unset. Otherwise the installed directory is tried before the one fixed at build time.
std::filesystem::path GameContent::DefaultDirectory() {
    if (const char* env = std::getenv("TIMBERCREW_CONTENT"); env && *env) return env;
    std::vector<std::filesystem::path> candidates;
    if (auto exe = Engine::ExecutablePath(); !exe.empty()) candidates.push_back(InstalledDirectory(exe));
    candidates.emplace_back(TIMBERCREW_CONTENT_DIR);
    return FirstWithContent(candidates);
}

// A directory counts as content when it has a map.json. When none does, the last candidate is
// returned all the same, so the caller has a path to fail on; only an empty list gives an empty
// path.
std::filesystem::path GameContent::FirstWithContent(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& dir : candidates) {
        std::error_code ec;
        // The error_code form does not throw: a directory that cannot be looked into is just
        // passed over.
        if (std::filesystem::is_regular_file(dir / "map.json", ec)) return dir;
    }
    return candidates.empty() ? std::filesystem::path() : candidates.back();
}

std::filesystem::path GameContent::InstalledDirectory(const std::filesystem::path& executable) {
    // Drops the program's name and its folder: /opt/game/bin/play gives
    // /opt/game/share/timbercrew.
    return executable.parent_path().parent_path() / "share" / "timbercrew";
}

namespace {

// Every asset the code reaches by its role, in one table: the file it comes from, its name
// and what it must be. Load requires each one; FromAssets takes those that are there.
template <typename Take>
void NamedAssets(GameContent& c, Take&& take) {

    // Each row gives the field to fill, the file to name when the asset is absent, the asset's
    // name and words for the message. The field's type sets the type that is looked up, so the
    // name alone is not enough for a match. Adding a row makes the asset compulsory for Load.
    take(c.Sounds.Chop, "sounds.json", "SoundChop", "a sound");
    take(c.Sounds.TreeCreak, "sounds.json", "SoundTreeCreak", "a sound");
    take(c.Sounds.TreeFall, "sounds.json", "SoundTreeFall", "a sound");
    take(c.Sounds.Impact, "sounds.json", "SoundImpact", "a sound");
    take(c.Sounds.LogDrop, "sounds.json", "SoundLogDrop", "a sound");
    take(c.Sounds.MachineryLoop, "sounds.json", "SoundMachineryLoop", "a sound");
    take(c.Sounds.TruckEngineLoop, "sounds.json", "SoundTruckEngineLoop", "a sound");
    take(c.Sounds.TruckHorn, "sounds.json", "SoundTruckHorn", "a sound");
    take(c.Sounds.Coin, "sounds.json", "SoundCoin", "a sound");
    take(c.Sounds.Gem, "sounds.json", "SoundGem", "a sound");
    take(c.Sounds.LevelUp, "sounds.json", "SoundLevelUp", "a sound");
    take(c.Sounds.ButtonClick, "sounds.json", "SoundButtonClick", "a sound");
    take(c.Sounds.WindowOpen, "sounds.json", "SoundWindowOpen", "a sound");
    take(c.Sounds.AmbientForest, "sounds.json", "SoundAmbientForest", "a sound");
    take(c.Sounds.MusicLoop, "sounds.json", "SoundMusicLoop", "a sound");

    take(c.Variables.MusicOn, "variables.json", "MusicOn", "a bool variable");
    take(c.Variables.SfxOn, "variables.json", "SfxOn", "a bool variable");
    // The asset name is the one in the content file and need not match the field, as here with
    // TermsAccepted and "TermsAndPrivacyAccepted".
    take(c.Variables.TermsAccepted, "variables.json", "TermsAndPrivacyAccepted", "a bool variable");
    take(c.Variables.ContinueByItself, "variables.json", "ContinueByItself", "a bool variable");
    take(c.Variables.NumberNotation, "variables.json", "NumberNotation", "an int variable");
    take(c.Variables.InterfaceScale, "variables.json", "InterfaceScale", "an int variable");
    take(c.Variables.FirstTimeHintStep, "variables.json", "FirstTimeHintStep", "an int variable");
    take(c.Variables.BonusOffersEnabled, "variables.json", "BonusOffersEnabled", "a bool variable");
    take(c.Variables.AnyLumberjackHired, "variables.json", "AnyLumberjackHired", "a bool variable");
    take(c.Variables.SelectedSorting, "variables.json", "SelectedSorting", "an int variable");
    take(c.Variables.LastLevelRewarded, "variables.json", "LastLevelRewarded", "a string variable");

    take(c.Events.LevelCompleted, "analytics.json", "LevelCompletedAnalyticsEvent", "a counted event");
    take(c.Events.AllLevelsCompleted, "analytics.json", "AllLevelsCompletedAnalyticsEvent", "an event");
    take(c.Events.LumberjackHired, "analytics.json", "LumberjackHiredAnalyticsEvent", "an event");
    take(c.Events.LumberjackLevelUp, "analytics.json", "LumberjackLevelUpAnalyticsEvent", "an event");
    take(c.Events.StatIncreased, "analytics.json", "StatIncreasedAnalyticsEvent", "an event");

    take(c.Styles.Rarities, "styles.json", "RarityStyles", "the rarity styles");
    take(c.Styles.JobIcons, "styles.json", "JobIconsList", "the job icons");
    take(c.Styles.GreenButton, "interface.json", "ButtonStyleGreen", "a button style");
    take(c.Styles.RedButton, "interface.json", "ButtonStyleRed", "a button style");
    take(c.Styles.TitleText, "interface.json", "TextStyleTitle", "a text style");
    take(c.Styles.BodyText, "interface.json", "TextStyleBody", "a text style");

    take(c.DailyReward, "shop.json", "DailyRewardModel", "the daily reward");
    take(c.Icons, IconAtlasFile, IconAtlasAssetName, "the icon atlas");
    take(c.PassiveIncome, "shop.json", "PassiveIncomeData", "the vault");
}

// Each ref's upgrade as its kind, or null when it is missing or of the other kind.
void* FindUpgrade(const Engine::AssetRegistry& assets, const UpgradeNeed& need) {
    using namespace Services::CompanyAttributes;
    // The void pointer loses the type, so whoever reads it back must cast to the same class:
    // IntCompanyAttribute for a whole-number need, DoubleCompanyAttribute otherwise.
    if (need.WholeNumber) return assets.Find<IntCompanyAttribute>(need.Name);
    return assets.Find<DoubleCompanyAttribute>(need.Name);
}

template <typename T>
void TakeIfThere(const Engine::AssetRegistry& assets, T*& field, const char* name) {
    // T follows from the field passed in, so the caller names no type. A miss writes null over
    // whatever the field held.
    field = assets.Find<T>(name);
}

}  // namespace

// Works on a registry that is filled already, reads no files and treats an absent asset as null,
// not as an error. Parts that are not set here keep their defaults; WorkerGraph and Persistors,
// for example, are filled by Load.
GameContent GameContent::FromAssets(const Engine::AssetRegistry& assets) {
    GameContent c;
    NamedAssets(c, [&assets](auto*& field, const char*, const char* name, const char*) {
        TakeIfThere(assets, field, name);
    });
    // The assets there is one of are found by their kind.
    c.Map = assets.FindFirst<Data::MapLevelsList>();
    c.LevelProgress = assets.FindFirst<Services::LevelProgress::LevelProgressService>();
    c.Storage = assets.FindFirst<UI::Utils::GenericStorage>();
    // The two currencies share a type, so a search by kind could not tell them apart.
    TakeIfThere(assets, c.Coins, "Coins");
    TakeIfThere(assets, c.Gems, "Gems");
    c.Company = assets.FindFirst<Gameplay::Model::CompanyModel>();
    c.Upgrades = assets.FindFirst<Services::CompanyAttributes::CompanyAttributesList>();
    c.Workforce = assets.FindFirst<Gameplay::Model::LumberjacksModel>();
    c.Looks = assets.FindFirst<Data::LumberjackVisualsList>();
    c.Experience = assets.FindFirst<Data::ExperienceData>();
    c.Workers.Experience = c.Experience;
    TakeIfThere(assets, c.Workers.ChopPower, WorkerTables::ChopPowerName);
    TakeIfThere(assets, c.Workers.ChopSpeed, WorkerTables::ChopSpeedName);
    TakeIfThere(assets, c.Workers.WalkSpeed, WorkerTables::WalkSpeedName);
    TakeIfThere(assets, c.Workers.CarrySpeed, WorkerTables::CarrySpeedName);
    c.Review = assets.FindFirst<UI::Review::ReviewHelper>();
    c.Windows = assets.FindFirst<UI::Windows::WindowsList>();
    TakeIfThere(assets, c.Unlocks, "UnlockStrings");
    c.Boosters = assets.FindFirst<Gameplay::Model::BoostersModel>();
    c.ShopOffers = assets.FindFirst<Data::ShopOffersList>();
    c.Meshes = assets.FindFirst<Visuals::MeshLibrary>();
    c.Level.Level = assets.FindFirst<Gameplay::Model::LevelModel>();
    c.Sounds.Mixer = assets.FindFirst<Engine::AudioMixer>();
    TakeIfThere(assets, c.Variables.MainLight, "MainLight");
    // One slot per entry of UpgradeNeeds, in its order, with a null for a miss so that the later
    // slots keep their positions. Load fills the slots in the same order.
    for (const UpgradeNeed& need : UpgradeNeeds()) c.UpgradeSlots.push_back(FindUpgrade(assets, need));
    return c;
}

// The order of the steps matters, since a loader may look up by name what earlier ones created.
// Nothing is rolled back on a throw, so the registry then keeps the assets made up to that point.
GameContent GameContent::Load(const std::filesystem::path& dir, Engine::AssetRegistry& assets) {
    using namespace Korvel::Variables::Persistance;
    GameContent c;

    // Each file may refer to assets of the files before it, by name; the icons come first, so
    // every file that names one is checked against them.
    LoadIcons(dir, assets);
    // The ContentFile is a temporary that lives to the end of the statement, which is as long as
    // its nodes are valid. A loader must copy what it wants to keep.
    LoadVariables(ContentFile::Load(dir / "variables.json").Root(), assets);
    // Follows the variables because an event's gate names a bool variable.
    LoadAnalytics(ContentFile::Load(dir / "analytics.json").Root(), assets);
    LoadCurrencies(ContentFile::Load(dir / "currencies.json").Root(), assets);
    c.Coins = assets.Find<Services::Currency>("Coins");
    c.Gems = assets.Find<Services::Currency>("Gems");
    // The file may define further currencies, but these two are required, and the check sits next
    // to the load so that the message can point into currencies.json.
    if (!c.Coins || !c.Gems) throw ContentError("currencies.json: $.currencies: expected the assets \"Coins\" and \"Gems\"");
    // Its levelUpEvent has to name a stacked event that analytics.json has already created.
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
    // The rarity styles are looked up here by name, so styles.json has to be loaded before this
    // line.
    c.Meshes = &Visuals::MeshLibrary::Build(assets, assets.Find<UI::Styles::RarityStyles>("RarityStyles"));
    // A look's own mesh and material, by the names looks.json gives them.
    for (Data::LumberjackVisualData* look : assets.FindAll<Data::LumberjackVisualData>()) {
        // The last argument is a typed null that serves only to pick T. An empty name means the
        // look has no mesh or material of its own and gives null; a name that finds nothing stops
        // the load.
        auto own = [&](const std::string& name, const char* what, auto* kind) {
            using T = std::remove_pointer_t<decltype(kind)>;
            if (name.empty()) return static_cast<T*>(nullptr);
            T* asset = assets.Find<T>(name);
            if (!asset)
                throw ContentError(fmt::format("looks.json: the look \"{}\" names the {} \"{}\", which is missing",
                                               look->Name(), what, name));
            return asset;
        };
        look->OwnMesh = own(look->Mesh, "mesh", static_cast<Engine::Mesh*>(nullptr));
        look->OwnMaterial = own(look->Material, "material", static_cast<Engine::Material*>(nullptr));
    }

    using namespace Gameplay::Model;
    using Gameplay::Systems::Jobs::JobsList;
    // No content file describes these assets, so they are created directly. The lists come before
    // the call to Wire, which hands three of them to the level model.
    c.Level.ChoppedTrees = &assets.Create<ChoppedTreesList>("ChoppedTreesList");
    c.Level.TruncatedTrees = &assets.Create<TruncatedTreesList>("TruncatedTreesList");
    c.Level.DropPoints = &assets.Create<DropPointsList>("DropPointsList");
    c.Level.PickupPlaces = &assets.Create<LogPickupPlacesList>("LogPickupPlacesList");
    c.Level.Level = &assets.Create<LevelModel>("LevelModel");
    c.Level.Level->Wire(c.Level.ChoppedTrees, c.Level.TruncatedTrees, c.Level.PickupPlaces);
    c.Level.Jobs = &assets.Create<Gameplay::Systems::Jobs::JobSystem>("JobSystem");
    // Both lists are of one type and are told apart by name, so the names come from constants in
    // JobsList and not from literals.
    c.Level.WaitingJobs = &assets.Create<JobsList>(JobsList::WaitingJobsAssetName);
    c.Level.InProgressJobs = &assets.Create<JobsList>(JobsList::InProgressJobsAssetName);

    c.Boosters = &LoadBoosters(ContentFile::Load(dir / "boosters.json").Root(), assets);

    // The graph's actions name the level's assets, so it is read once they exist.
    Engine::Fsm::ActionRegistry actions = Engine::Fsm::ActionRegistry::WithStockActions();
    Gameplay::Actions::RegisterWorkerActions(actions, assets);
    try {
        c.WorkerGraph = std::make_shared<const Engine::Fsm::Graph>(Engine::Fsm::Graph::FromFile(dir / "fsm" / "worker.json", actions));
    } catch (const Engine::Fsm::GraphError& e) {
        // Turns the graph reader's own error into a ContentError, so that the caller of Load has
        // one type to catch for broken content.
        throw ContentError(e.what());
    }

    c.LevelProgress = &assets.Create<Services::LevelProgress::LevelProgressService>("LevelProgressService");
    c.LevelProgress->SetMapLevelsList(c.Map);
    c.Review = &LoadReview(ContentFile::Load(dir / "review.json").Root(), assets);
    c.ShopOffers = &LoadShop(ContentFile::Load(dir / "shop.json").Root(), assets);
    c.Season = &assets.Create<Services::Season::SeasonModel>("SeasonModel");
    c.Statistics = &assets.Create<Services::Statistics::StatisticsModel>("StatisticsModel");
    c.Storage = &assets.Create<UI::Utils::GenericStorage>("GenericStorage");
    // The styles from this file are picked up by the table below; only the texts come back
    // directly.
    InterfaceTexts texts = LoadInterface(ContentFile::Load(dir / "interface.json").Root(), assets);
    c.Unlocks = texts.Unlocks;
    c.Credits = texts.Credits;

    assets.Create<PersistentDataSerializer>("FileSerializer");
    assets.Create<PreferencesSerializer>("PreferencesSerializer");

    // A missing one stops the start here with the file to fix, instead of a feature quietly
    // doing nothing later.
    NamedAssets(c, [&assets](auto*& field, const char* file, const char* name, const char* what) {
        // By now every loader the table refers to has run, so a null means that no such asset was
        // made. The first such row, in table order, ends the load.
        TakeIfThere(assets, field, name);
        if (!field) throw ContentError(fmt::format("{}: the game needs {} named \"{}\", which is missing", file, what, name));
    });
    // Unlike FromAssets, which stores the null, this pass stops at the first need that finds
    // nothing, so after a successful load no slot is null.
    for (const UpgradeNeed& need : UpgradeNeeds()) {
        void* upgrade = FindUpgrade(assets, need);
        if (!upgrade) {
            std::string users;  // every file that asks for it, so the fix is clear either way
            for (const UpgradeNeed& other : UpgradeNeeds())
                if (std::string_view(other.Name) == need.Name && other.WholeNumber == need.WholeNumber) {
                    const std::string file = std::filesystem::path(other.File).filename().string();
                    // A file that asks more than once is listed once: needs from src/A.cpp,
                    // src/A.cpp and src/B.cpp come out as "A.cpp, B.cpp".
                    if (users.find(file) == std::string::npos) users += (users.empty() ? "" : ", ") + file;
                }
            throw ContentError(fmt::format("upgrades.json: the game needs {} upgrade named \"{}\" (in {}), which is "
                                           "missing or not of that kind",
                                           need.WholeNumber ? "a whole-number" : "an", need.Name, users));
        }
        c.UpgradeSlots.push_back(upgrade);
    }
    // Not part of the table, so an absent mixer leaves this null and does not stop the load.
    c.Sounds.Mixer = assets.FindFirst<Engine::AudioMixer>();
    // The save set-up looks at the assets that exist, so anything to be saved has to be created
    // before this line.
    SaveSetup setup = LoadSaveSetup(ContentFile::Load(dir / "save.json").Root(), assets);
    c.Persistors = setup.Persistors;
    c.AutosaveInterval = setup.AutosaveInterval;
    // A light has no text form: made after the save set-up, which would ask who saves it.
    c.Variables.MainLight = &assets.Create<Korvel::Variables::LightVariable>("MainLight");
    // Receives c itself, so the fields it reads have to be filled by now; a new field belongs
    // above this line.
    c.Windows = &UI::Windows::CreateWindowsList(assets, c);
    return c;
}

}  // namespace Content
