/*
 * Ties each scene name to a function that fills the scene with objects when that name is loaded.
 * The boot scene's components lead on to the others: one loads the interface scene, another the
 * shared level logic and a sub-level. The builders work from one copied GameContent, and those of
 * the sub-levels also share one set of prefabs. Inside a builder the order of creation matters,
 * for the load of the saved state and for what is drawn on top.
 */
#include "game/boot/GameScenes.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/windows/WindowManager.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/RandomAudioPlayer.h"
#include "game/audio/Sound.h"
#include "game/boot/CreateEventSystemIfNeeded.h"
#include "game/boot/GameLoader.h"
#include "game/boot/UiLoader.h"
#include "game/content/GameContent.h"
#include "game/content/SubLevelSceneBuilder.h"
#include "game/data/MapLevelsList.h"
#include "game/gameplay/systems/LumberjackFlagsCheckSystem.h"
#include "game/gameplay/systems/boosters/BoostersService.h"
#include "game/ui/boosters/BoosterPrefabs.h"
#include "game/services/HireableLumberjacksService.h"
#include "game/services/companyattributes/CompanyUpgradesFlagChecker.h"
#include "game/variables/SaveDataWatcher.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/passiveincome/PassiveIncomeService.h"
#include "game/ui/map/TreasureChestPrefab.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/upgrades/UpgradesPrefabs.h"
#include "game/ui/vault/VaultPrefabs.h"

namespace Boot {
namespace {

const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> PassiveIncomeUpgrade{"PassiveIncome"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> VaultCapacityUpgrade{"VaultCapacity"};

// Collects what the service needs into one Setup, so that the component has all of it at the
// moment it is added.
void AddPassiveIncomeService(Engine::GameObject& services, const Content::GameContent& c) {
    Services::PassiveIncome::PassiveIncomeService::Setup s;
    s.PassiveIncomeData = c.PassiveIncome;
    s.AllMapLevels = c.Map;
    s.LevelProgressService = c.LevelProgress;
    s.PassiveIncomeBoost = c.Upgrade(PassiveIncomeUpgrade);
    s.VaultCapacity = c.Upgrade(VaultCapacityUpgrade);
    s.NormalCurrency = c.Coins;
    s.LevelModel = c.Level.Level;
    s.CompanyModel = c.Company;
    s.Season = c.Season;
    services.AddComponent<Services::PassiveIncome::PassiveIncomeService>(s);
}

// The vault panel and the chest on the interface.
void BuildIncomeInterface(Engine::GameObject& canvas, const Content::GameContent& c) {
    UI::Windows::Other::BuildVaultPanel(canvas, UI::Windows::Other::VaultReferences::From(c));
    UI::Map::BuildTreasureChest(canvas, UI::Map::TreasureChestReferences::From(c), 0, 0, 112, 316);
}

}  // namespace

void RegisterGameScenes(Engine::Runtime& runtime, const Content::GameContent& content) {
    auto& scenes = runtime.Scenes();
    // The builders can run after this call has returned, so they capture a copy and not the
    // caller's reference. Its asset pointers still lead to the same assets, which have to outlive
    // the scenes.
    const Content::GameContent c = content;

    // This name has to match SceneLoader::BootSceneName, by which the scene is kept during the
    // first load and unloaded after it.
    scenes.Register("GameBoot", [c](Engine::Scene& scene) {
        // The watcher comes first: it loads the saved state before anything else runs.
        scene.CreateObject("SaveDataWatcher")
            .AddComponent<Korvel::Variables::Persistance::SaveDataWatcher>(c.Persistors, c.AutosaveInterval);
        Engine::GameObject& camera = scene.CreateObject("BootCamera");
        auto& listener = camera.AddComponent<Engine::AudioListener>();
        Engine::GameObject& loader = scene.CreateObject("GameLoader");
        loader.AddComponent<Menu::UiLoader>();
        loader.AddComponent<UI::CreateEventSystemIfNeeded>(Engine::Prefab{
            "EventSystem", [](Engine::GameObject& o) { o.AddComponent<Engine::UI::EventSystem>(); }});
        // Takes the listener made above, so that the boot routine can switch it off before the
        // gameplay scenes load.
        loader.AddComponent<Menu::GameLoader>(&listener, c.LevelProgress, c.Map);
    });

    // The name is repeated in UiLoader::UiSceneName and SceneLoader::SharedUiSceneName.
    // SceneLoader skips it when it clears scenes, so what is built here lives on from one
    // sub-level to the next.
    scenes.Register("SharedUI", [c](Engine::Scene& scene) {
        Engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::UI::RectTransform>().FillParent();
        canvas.AddComponent<Engine::UI::Canvas>();
        UI::HudPrefabs::SetUpScreenScaling(canvas);
        // Before the shell: an open tab window is drawn, and takes clicks, over the vault, the
        // chest and the boosters. Before the top bar too: the company panel's first level-up
        // arrow reaches down over the vault panel and must be drawn above it.
        BuildIncomeInterface(canvas, c);
        UI::Boosters::BoosterPrefabs::BuildBoosterHud(canvas, c.Boosters);
        UI::HudPrefabs::TopBar topBar = UI::HudPrefabs::BuildTopBar(canvas, c.Coins, c.Gems, c.Company);
        UI::ShellReferences shell = UI::ShellReferences::From(c);
        // The shell goes into the object that holds the coin view, the view's parent. Without a
        // coin view there is no such object and the shell is left out.
        if (topBar.Coins)
            UI::ShellPrefabs::BuildShell(canvas, topBar.Coins->GetTransform().Parent()->GetGameObject(), shell);
        scene.CreateObject("WindowManager").AddComponent<UI::Windows::WindowManager>(&canvas.GetTransform(), c.Windows);
        // Services of the interface that run for the whole game.
        Engine::GameObject& services = scene.CreateObject("Services");
        services.AddComponent<Services::HireableLumberjacksService>(c.Workforce);
        services.AddComponent<Gameplay::Systems::LumberjackFlagsCheckSystem>(c.Workforce);
        services.AddComponent<Services::CompanyAttributes::CompanyUpgradesFlagChecker>(c.Upgrades);
        services.AddComponent<Gameplay::Systems::Boosters::BoostersService>(c.Company, c.Boosters);
        AddPassiveIncomeService(services, c);
        // The music under the whole game and the forest's sounds now and then.
        Engine::GameObject& sound = scene.CreateObject("Sound");
        sound.AddComponent<Audio::MusicPlayer>(c.Sounds.MusicLoop);
        // GameContent::FromAssets can leave this sound null, and then the scene has no random
        // player at all.
        if (c.Sounds.AmbientForest) sound.AddComponent<Audio::RandomAudioPlayer>().Configure(c.Sounds.AmbientForest, 20, 45);
    });

    // Loaded anew with every sub-level: SceneLoader unloads it by this name and loads it again
    // before the sub-level's own scene.
    scenes.Register("SharedLevelLogic", [c](Engine::Scene& scene) { Content::BuildSharedLevelLogicScene(scene, c); });

    // Made once and held by a shared pointer in each sub-level builder, so the prefabs live as
    // long as the last builder that uses them.
    auto prefabs = std::make_shared<Content::LevelPrefabs>(Content::LevelPrefabs::Make(content));
    // Reads the map at registration, so it must be set and complete by now; a sub-level added to
    // it later gets no scene.
    for (const Data::MapLevel* level : content.Map->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels)
            scenes.Register(sub->SceneName, [c, prefabs, sub](Engine::Scene& scene) {
                Content::BuildSubLevelScene(scene, c, *prefabs, *sub);
            });
}

}  // namespace Boot
