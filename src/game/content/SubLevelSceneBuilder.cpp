/*
 * Builds the game objects of a level: one logic scene shared by the sub-levels, a scene for each
 * sub-level laid out from its data, and the prefabs that trees, workers and trucks spawn from.
 * LevelPrefabs::Make comes before BuildSubLevelScene, which takes its result. The logic scene
 * empties the job lists, so it has to be built before sub-level objects register jobs. The scenes
 * meet in the lists and models of content.Level, which are handed to components as pointers.
 * BuildSubLevelScene gathers what it places in one Setup and gives it to the LevelView at the very
 * end.
 */
#include "game/content/SubLevelSceneBuilder.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioListener.h"
#include "engine/path/Path.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/SpringFollower.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ui/Billboard.h"
#include "game/ui/styles/WindTurbineAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Sound.h"
#include "game/content/GameContent.h"
#include "game/data/MapSubLevel.h"
#include "game/data/SubLevelLayout.h"
#include "game/gameplay/camera/LevelCameraRig.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/ui/HudPrefabs.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/LevelCompletedSystem.h"
#include "game/gameplay/systems/VehiclesSystem.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"
#include "game/gameplay/view/boosters/AnimalAiControl.h"
#include "game/gameplay/view/boosters/AnimalWaypoint.h"
#include "game/gameplay/view/boosters/RabbitBoosterView.h"
#include "game/content/LooksContent.h"
#include "game/gameplay/systems/jobs/JobSystemBootstrap.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/LogPickupPlace.h"
#include "game/gameplay/view/LevelNavigation.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/gameplay/view/lumberjacks/LumberjackPrefab.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/gameplay/view/VehicleHud.h"
#include "game/gameplay/view/VehicleLeadingPoint.h"
#include "game/gameplay/view/VehiclePath.h"
#include "game/gameplay/view/VehicleView.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/dropspaces/LogStorageHud.h"
#include "game/gameplay/view/dropspaces/SawmillView.h"
#include "game/gameplay/view/trees/TreePrefabs.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/visuals/MeshLibrary.h"
#include "game/gameplay/view/LightRecorder.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"
#include "game/variables/LightVariable.h"
#include "engine/render/Light.h"

#include <algorithm>

#include <fmt/format.h>

namespace Content {
namespace {

// Upgrades are named here once and resolved through content.Upgrade where they are needed. The
// type argument has to match the kind of attribute behind the name, whole number or fraction.
const Content::UpgradeRef<Services::CompanyAttributes::IntCompanyAttribute> StorageCapacityUpgrade{"StorageCapacity"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> ProcessingTimeUpgrade{"ProcessingTime"};
const Content::UpgradeRef<Services::CompanyAttributes::IntCompanyAttribute> CrewSizeUpgrade{"CrewSize"};
const Content::UpgradeRef<Services::CompanyAttributes::IntCompanyAttribute> TruckCapacityUpgrade{"TruckCapacity"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> TruckSpeedUpgrade{"TruckSpeed"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> TruckLoadingSpeedUpgrade{"TruckLoadingSpeed"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> PricePerLogUpgrade{"PricePerLog"};
using namespace Gameplay;
using Services::CompanyAttributes::DoubleCompanyAttribute;
using Services::CompanyAttributes::IntCompanyAttribute;

// Layout positions are flat, so their second coordinate becomes the world's z and the height is 0:
// (3, 7) turns into (3, 0, 7).
Engine::Vector3 OnGround(const Engine::Vector2& p) { return {p.x, 0.0f, p.y}; }

// The points keep their order, which is the direction of travel from the first to the last.
std::shared_ptr<const Engine::Path> GroundPath(const std::vector<Engine::Vector2>& points) {
    std::vector<Engine::Vector3> world;
    for (const auto& p : points) world.push_back(OnGround(p));
    return std::make_shared<Engine::Path>(world);
}

// The child joins the parent's scene and its position is relative to the parent, so it moves and
// turns along with it. Leaving out the position puts it at the parent's origin.
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, const Engine::Vector3& local = Engine::Vector3(0)) {
    Engine::GameObject& c = parent.GetRuntime().CreateObject(name, &parent.GetScene(), &parent.GetTransform());
    c.GetTransform().SetLocalPosition(local);
    return c;
}

// Content made by hand (without a library) leaves the views bare.
const Visuals::MeshLibrary& Meshes(const GameContent& content) {
    // Static because a reference is returned: the empty library has to outlive the call.
    static const Visuals::MeshLibrary none;
    return content.Meshes ? *content.Meshes : none;
}

// Adds a renderer only when both mesh and material exist, so callers can pass library lookups
// straight in. Without them the object still stands in the hierarchy, and its transform and
// children keep working.
void Show(Engine::GameObject& obj, Engine::Mesh* mesh, Engine::Material* material) {
    if (!mesh || !material) return;
    auto& renderer = obj.AddComponent<Engine::MeshRenderer>();
    renderer.Mesh = mesh;
    renderer.Material = material;
}

// Builds one storage with its log pile and counter. The object stays inactive until the pile, its
// Id and the HUD are in place, and only then is it switched on.
View::DropSpaces::LogPile& BuildStorage(Engine::Scene& scene, const GameContent& content,
                                        const Data::SubLevelLayout::StoragePlacement& p) {
    const Visuals::MeshLibrary& meshes = Meshes(content);
    Engine::GameObject& obj = scene.CreateObject(fmt::format("Storage_{}", p.Id));
    obj.SetActive(false);  // references first, then the life cycle
    obj.GetTransform().SetPosition(OnGround(p.Position));
    obj.GetTransform().SetEulerAngles(Engine::Vector3(0, p.Rotation, 0));

    View::DropSpaces::LogStorage::Setup s;
    s.LogStorageCapacity = content.Upgrade(StorageCapacityUpgrade);
    s.LogProcessingTime = content.Upgrade(ProcessingTimeUpgrade);
    Show(Child(obj, "Model"), meshes.Storage(), meshes.Standard());
    Engine::GameObject& processedLog = Child(obj, "ProcessedLog", {-1.2f, 0.6f, 0});
    Show(processedLog, meshes.Log(""), meshes.Standard());
    s.LogTransform = &processedLog.GetTransform();
    // The start repeats the log's own local position set above, so change both together. The end
    // lies 2.4 further along the storage's x axis, and since both are local they turn with
    // p.Rotation.
    s.StartLocalPos = Engine::Vector3(-1.2f, 0.6f, 0);
    s.EndLocalPos = Engine::Vector3(1.2f, 0.6f, 0);
    s.HudObject = &Child(obj, "Hud", {0, 3.0f, 0});
    // Hand-over points come in level coordinates but children are placed locally, so each is
    // converted first. This needs the storage's position and rotation to be set already: with the
    // storage at (10, 4) and no rotation, a point at (12, 4) becomes (2, 0, 0).
    for (const auto& h : p.HandOverPoints)
        s.DropPoints.push_back(&Child(obj, "HandOver", obj.GetTransform().InverseTransformPoint(OnGround(h))).GetTransform());
    s.LogDropSound = content.Sounds.LogDrop;
    s.ProcessingSound = content.Sounds.MachineryLoop;

    // Pairs each log count with the object that shows it.
    std::vector<View::DropSpaces::LogPile::Stage> stages;
    for (size_t i = 0; i < p.PileStages.size(); ++i) {
        // Each stage is a whole pile standing on the ground.
        Engine::GameObject& stage = Child(obj, fmt::format("PileStage_{}", i), {0, 0, -1.5f});
        // Stages start hidden, or piles of several sizes would stand in the same spot at once.
        stage.SetActive(false);
        Show(stage, meshes.Pile(p.PileStages[i]), meshes.Standard());
        stages.push_back({p.PileStages[i], {&stage}});
    }
    // The setup and the stages are moved into the pile, so neither may be used after this line.
    auto& pile = obj.AddComponent<View::DropSpaces::LogPile>(std::move(s), std::move(stages));
    pile.Id = p.Id;
    // Comes after the pile, because the counter is given a pointer to it.
    Engine::GameObject& hud = Child(obj, "StorageHud", {0, 3.5f, 0});
    hud.AddComponent<View::DropSpaces::LogStorageHud>(&pile);
    hud.AddComponent<Gameplay::UI::Billboard>();  // the counter faces the camera wherever it looks from
    obj.SetActive(true);
    return pile;
}

// The truck's own looping motor source, set up like the sound (its first clip).
Engine::AudioSource* MotorSource(Engine::GameObject& truck, const Audio::Sound* sound) {
    // With no sound or no clip the truck gets no source at all, and the caller passes on a null
    // pointer. The check also protects the call to front() below.
    if (!sound || sound->Clips.empty()) return nullptr;
    auto& source = truck.AddComponent<Engine::AudioSource>();
    const Audio::AudioClipWithData& clip = sound->Clips.front();
    source.Clip = clip.Clip;
    source.Volume = clip.Volume;
    source.OutputAudioMixerGroup = sound->MixerGroup;
    source.SpatialBlend = sound->SpatialBlend;
    source.RolloffMode = sound->RolloffMode;
    source.MaxDistance = sound->MaxDistance;
    // Set here regardless of the sound's own settings, since a motor has to keep running.
    source.Loop = true;
    return &source;
}

// Room in the crowd for the largest crew the crew-size upgrade allows (or the crew there is,
// if larger) and the booster's extra worker: nobody is left out of it and none thrashes.
int CrowdSize(const GameContent& content) {
    int crew = 0;
    // Takes the maximum over the levels 1 to MaxLevel instead of the last one, so it holds even if
    // the effect does not grow steadily. With effects 2, 4 and 6 and 5 active workers the crew
    // counts as 6.
    if (const IntCompanyAttribute* crewSize = content.Upgrade(CrewSizeUpgrade))
        for (int level = 1; level <= crewSize->MaxLevel(); ++level) crew = std::max(crew, crewSize->GetEffect(level));
    if (content.Workforce) crew = std::max(crew, int(content.Workforce->ActiveLumberjacks.size()));
    // At least one worker is assumed, even with no upgrade and no workforce, before the booster's
    // places are added.
    return std::max(1, crew) + View::LevelNavigation::BoosterWorkers;
}

// What a crew of `crowd` workers keeps in use at once: a trunk and a log or two each (logs wait
// for carriers), floating numbers from every chop and sale, sounds, the trucks' leading points.
std::vector<std::pair<Engine::Prefab, size_t>> PoolsFor(const Data::SubLevelLayout& layout, const GameContent& content,
                                                         const LevelPrefabs& prefabs, int crowd) {
    std::vector<std::pair<Engine::Prefab, size_t>> pools;
    // Worked for a crowd of 10: up to 18 chopped trees, up to 28 logs of each kind, 36 texts, 4
    // level-up effects and 26 chop sounds. Trees and logs are also capped by the number of trees
    // in the layout, so a small map does not fill pools it cannot use.
    const size_t workers = size_t(std::max(1, crowd));
    // Counted by kind because each kind has its own log prefab and therefore its own pool.
    std::map<std::string, size_t> treesOfKind;
    for (const auto& t : layout.Trees) ++treesOfKind[t.Kind->Id];
    const size_t trees = layout.Trees.size();
    // A prefab without a build function cannot make objects, so it gets no pool; the same test
    // guards the prefabs below.
    if (prefabs.ChoppedTree.Build) pools.emplace_back(prefabs.ChoppedTree, std::min(trees, workers + 8));
    for (const auto& [kind, count] : treesOfKind) {
        // Uses find, not operator[], because the prefabs are const; a kind without a prefab is
        // simply skipped.
        auto it = prefabs.TruncatedTreeByKind.find(kind);
        if (it != prefabs.TruncatedTreeByKind.end()) pools.emplace_back(it->second, std::min(count, 2 * workers + 8));
    }
    if (prefabs.WorldText.Build) pools.emplace_back(prefabs.WorldText, 2 * workers + 16);
    // A level-up shows for 1.5 s: a few at once even in a big crew.
    if (prefabs.LevelUpEffect.Build) pools.emplace_back(prefabs.LevelUpEffect, workers / 4 + 2);
    // One leading point for each loading place, which matches the one truck that
    // BuildSubLevelScene gives each place.
    if (prefabs.LeadingPoint.Build) pools.emplace_back(prefabs.LeadingPoint, layout.LoadingPlaces.size());
    // The source template belongs to the sound's audio manager, so both the sound and its manager
    // must be there.
    if (const Audio::Sound* chop = content.Sounds.Chop; chop && chop->GetAudioManager())
        pools.emplace_back(chop->GetAudioManager()->AudioSourceTemplate, workers + 16);
    return pools;
}

// Builds one truck, parked and inactive, and switches it on once its view has been added. The
// index only serves to name the object. Parts the view drives are children whose transforms go
// into the Setup.
View::VehicleView& BuildTruck(Engine::Scene& scene, const GameContent& content, const LevelPrefabs& prefabs, int index,
                              const Engine::Vector3& parkedAt) {
    Engine::GameObject& truck = scene.CreateObject(fmt::format("Truck_{}", index));
    truck.SetActive(false);
    truck.GetTransform().SetPosition(parkedAt);
    const Visuals::MeshLibrary& meshes = Meshes(content);
    auto& body = truck.AddComponent<Engine::SpringFollower>();
    View::VehicleView::Setup s;
    s.Body = &body;
    s.JointAttachPoint = &Child(truck, "JointAttachPoint", {0, 0, 1.5f}).GetTransform();
    // The visible parts hang under this child rather than the truck itself, so wheels and loads
    // follow whatever is done to Graphics.
    s.Graphics = &Child(truck, "Graphics");
    Show(*s.Graphics, meshes.TruckBody(), meshes.Standard());
    Engine::GameObject& hud = Child(truck, "Hud", {0, 3.0f, 0});
    s.Hud = &hud.AddComponent<View::VehicleHud>();
    // Only these two go into the Setup; the rear wheels are created without being handed over by
    // name.
    s.FrontWheels = {&Child(*s.Graphics, "WheelFrontLeft", {-0.8f, 0.4f, 1.2f}).GetTransform(),
                     &Child(*s.Graphics, "WheelFrontRight", {0.8f, 0.4f, 1.2f}).GetTransform()};
    // The rear wheels only roll; the front ones also steer.
    Child(*s.Graphics, "WheelRearLeft", {-0.8f, 0.4f, -1.3f});
    Child(*s.Graphics, "WheelRearRight", {0.8f, 0.4f, -1.3f});
    // Finds all four wheels by the start of their name, so a wheel object renamed to something
    // else would be left without a mesh.
    for (Engine::Transform* wheel : s.Graphics->GetTransform().Children())
        if (wheel->GetGameObject().Name().starts_with("Wheel")) Show(wheel->GetGameObject(), meshes.Wheel(), meshes.Standard());
    // One object for each load size the mesh library offers, all in the same place and hidden at
    // first. Each is stored with its log count so that the view can pick among them.
    for (int logs : Visuals::MeshLibrary::TruckLoadCounts) {
        Engine::GameObject& load = Child(*s.Graphics, fmt::format("Load_{}", logs), {0, 1.0f, -0.5f});
        load.SetActive(false);
        Show(load, meshes.TruckLoad(logs), meshes.Standard());
        s.LoadCapacityVisualDatas.push_back({logs, {&load}});
    }
    s.LeadingPointTemplate = prefabs.LeadingPoint;
    s.WorldTextTemplate = prefabs.WorldText;
    s.NormalCurrency = content.Coins;
    s.CarCapacity = content.Upgrade(TruckCapacityUpgrade);
    s.CarSpeed = content.Upgrade(TruckSpeedUpgrade);
    s.CarLoadingSpeed = content.Upgrade(TruckLoadingSpeedUpgrade);
    s.PricePerLog = content.Upgrade(PricePerLogUpgrade);
    s.HornSound = content.Sounds.TruckHorn;
    s.Season = content.Season;
    // Adds the source to the truck itself, and may give null when the content has no motor sound.
    s.EngineAudioSource = MotorSource(truck, content.Sounds.TruckEngineLoop);
    auto& view = truck.AddComponent<View::VehicleView>(std::move(s));
    truck.SetActive(true);
    return view;
}
}  // namespace

// Makes the templates in order of need: the floating text comes first because the tree and worker
// templates take a copy of it. The build functions keep raw pointers into the content, so the
// assets behind them must outlive the prefabs.
LevelPrefabs LevelPrefabs::Make(const GameContent& content) {
    LevelPrefabs p;
    const Visuals::MeshLibrary& meshes = Meshes(content);
    p.WorldText = Gameplay::UI::WorldText::MakePrefab("WorldText");
    View::Trees::TreePrefabs::ChoppedTreeAssets chopped;
    chopped.WorldTextTemplate = p.WorldText;
    chopped.ChopSound = View::Trees::PlaysSound(content.Sounds.Chop);
    chopped.TreeFallingSound = View::Trees::PlaysSound(content.Sounds.TreeFall);
    chopped.TreeImpactSound = View::Trees::PlaysSound(content.Sounds.Impact);
    chopped.JobSystem = content.Level.Jobs;
    chopped.ChoppedTreesList = content.Level.ChoppedTrees;
    p.ChoppedTree = View::Trees::TreePrefabs::MakeChoppedTree(chopped);
    // Goes through every layout, not just one sub-level, because BuildSubLevelScene later looks up
    // each tree's kind with at(), which throws if it is not there. A kind shared by several
    // layouts is made only once.
    for (const auto& [id, layout] : content.Layouts)
        for (const auto& tree : layout->Trees)
            if (!p.TruncatedTreeByKind.count(tree.Kind->Id)) {
                View::Trees::TreePrefabs::TruncatedTreeAssets log;
                log.Name = "TruncatedTree_" + tree.Kind->Id;
                log.Mesh = meshes.Log(tree.Kind->Id);
                log.Material = meshes.Standard();
                log.JobSystem = content.Level.Jobs;
                log.ActiveTruncatedTrees = content.Level.TruncatedTrees;
                p.TruncatedTreeByKind[tree.Kind->Id] = View::Trees::TreePrefabs::MakeTruncatedTree(log);
            }
    View::Lumberjacks::LumberjackView::Setup worker;
    worker.WanderIfNoJobAvailable = true;
    worker.WorldTextTemplate = p.WorldText;
    worker.LevelUpEffect = Gameplay::UI::ParticleEffect::MakePrefab("LevelUpEffect", 1.5f);
    // A marker stands in for the burst; the pool switches it off with the effect.
    worker.LevelUpEffect.Build = [inner = std::move(worker.LevelUpEffect.Build), mesh = meshes.EffectMarker(),
                                  material = meshes.Unlit()](Engine::GameObject& obj) {
        // inner holds the build function that MakePrefab supplied. It was moved in here, so
        // without this call the effect would lose everything but the marker.
        inner(obj);
        Show(obj, mesh, material);
    };
    // Copied after the marker was added, so the prefab that PoolsFor prewarms is the same as the
    // worker's. It also has to happen before worker is moved away below.
    p.LevelUpEffect = worker.LevelUpEffect;
    worker.Graph = content.WorkerGraph;
    worker.ExperienceData = content.Experience;
    worker.JobIcons = content.Styles.JobIcons;
    worker.VisualsList = content.Looks;
    worker.CompanyModel = content.Company;
    worker.BoostersModel = content.Boosters;
    worker.LevelUpSound = content.Sounds.LevelUp;
    worker.ChopPowerData = content.Workers.ChopPower;
    worker.ChopSpeedData = content.Workers.ChopSpeed;
    worker.WalkSpeedData = content.Workers.WalkSpeed;
    worker.CarrySpeedData = content.Workers.CarrySpeed;
    worker.CharacterTemplates[""] = View::Lumberjacks::LumberjackCharacterView::MakePrefab();
    // The callback outlives this call, so it captures the company pointer by value and not the
    // content reference. The level is read when the window opens and is therefore current; without
    // a company it counts as 1.
    const Gameplay::Model::CompanyModel* company = content.Company;
    auto openDetail = [company](View::Lumberjacks::LumberjackView& view) {
        ::UI::Windows::Lumberjacks::Detail::LumberjackDetailWindow::OpenForCrewWorker(view.GetRuntime(), view.Model(),
                                                                                     company ? company->Level.Value() : 1);
    };
    worker.OpenDetailWindow = openDetail;
    // The same function serves both cases, so a locked window opens in the same way.
    worker.DetailWindowLocked = openDetail;
    p.Lumberjack = View::Lumberjacks::MakeLumberjackPrefab(std::move(worker));
    // The path follower is added first, because the leading point is constructed with a pointer to
    // it.
    p.LeadingPoint = Engine::Prefab{"VehicleLeadingPoint", [](Engine::GameObject& obj) {
                                        auto& cart = obj.AddComponent<Engine::PathFollower>();
                                        cart.DrivesTransform = true;
                                        obj.AddComponent<View::VehicleLeadingPoint>(&cart);
                                    }};
    return p;
}

// Sets up the systems that work across sub-levels. They know the sub-levels only through the
// shared lists and models, not through references to scene objects.
void BuildSharedLevelLogicScene(Engine::Scene& scene, const GameContent& content) {
    Engine::GameObject& logic = scene.CreateObject("LevelLogic");
    // First, so that the board is empty before any sub-level object registers a job.
    logic.AddComponent<Systems::Jobs::JobSystemBootstrap>(
        content.Level.Jobs, std::vector<Systems::Jobs::JobsList*>{content.Level.WaitingJobs, content.Level.InProgressJobs});
    logic.AddComponent<Systems::VehiclesSystem>(content.Level.PickupPlaces);
    logic.AddComponent<Systems::LevelCompletedSystem>(Systems::LevelCompletedSystem::Setup{
        content.Level.Level, content.Coins, content.Upgrade(PricePerLogUpgrade), content.LevelProgress, content.Season});
    // The boosters that act in the level find each sub-level's view anew.
    Engine::GameObject& boosters = scene.CreateObject("Boosters");
    // Kinds without an AddEffect function have nothing to place in the level and are passed over.
    for (const Systems::Boosters::BoosterKind& kind : Systems::Boosters::BoosterKinds())
        if (kind.AddEffect) kind.AddEffect(boosters, content);
}

// Builds a whole sub-level from its layout. Order matters in several places: navigation before
// anything that walks, storages before the loading places that refer to them, and the LevelView
// last.
void BuildSubLevelScene(Engine::Scene& scene, const GameContent& content, const LevelPrefabs& prefabs,
                        const Data::MapSubLevel& subLevel) {
    // Throws if the sub-level has no layout, before any object has been created.
    const Data::SubLevelLayout& layout = *content.Layouts.at(subLevel.Id);
    const Visuals::MeshLibrary& meshes = Meshes(content);
    // First, so that the ground exists before anything walks on it.
    scene.CreateObject("Navigation").AddComponent<View::LevelNavigation>(View::LevelNavigation::InputFor(layout),
                                                                         CrowdSize(content));
    // Created early but left without its view, which is added at the end when everything it refers
    // to exists.
    Engine::GameObject& root = scene.CreateObject("Level");
    // The layout's ground rectangle; the mesh is made in level coordinates.
    Show(scene.CreateObject("Ground"), meshes.Ground(layout.SubLevelId), meshes.GroundMaterial());
    Engine::GameObject& levelCamera = scene.CreateObject("LevelCamera");
    levelCamera.AddComponent<Engine::AudioListener>();
    Camera::LevelCameraRig::Build(levelCamera, scene, layout);
    ::UI::HudPrefabs::BuildJobMarkerOverlay(scene, content.Level.WaitingJobs, true);
    // The sun the portraits are lit like: high in the south-west.
    Engine::GameObject& sun = scene.CreateObject("MainLight");
    sun.GetTransform().SetEulerAngles(Engine::Vector3(50, -30, 0));
    auto& light = sun.AddComponent<Engine::Light>();
    light.Color = Engine::Color{1.0f, 0.96f, 0.88f, 1.0f};
    sun.AddComponent<View::LightRecorder>(&light, content.Variables.MainLight);

    View::LevelView::Setup s;
    s.SubLevel = &subLevel;
    Engine::GameObject& spawn = scene.CreateObject("SpawnPoint");
    spawn.GetTransform().SetPosition(OnGround(layout.SpawnPoint));
    s.SpawnPoint = &spawn.GetTransform();
    Engine::GameObject& animal = scene.CreateObject("StartAnimalWaypoint");
    // A layout without waypoints falls back to the spawn point, so the start always has a
    // position.
    animal.GetTransform().SetPosition(OnGround(layout.AnimalWaypoints.empty() ? layout.SpawnPoint : layout.AnimalWaypoints[0]));
    s.StartAnimalWaypoint = &animal.GetTransform();
    {
        // The animals' run: a closed chain from the start through every waypoint of the layout.
        auto* first = &animal.AddComponent<View::Boosters::AnimalWaypoint>();
        // The loop starts at 1 because waypoint 0 is the start object itself. Three waypoints give
        // 0 to 1 to 2 and back to 0; with one or none the start points to itself, so Next is never
        // null in the finished chain.
        View::Boosters::AnimalWaypoint* last = first;
        for (size_t i = 1; i < layout.AnimalWaypoints.size(); ++i) {
            Engine::GameObject& point = scene.CreateObject(fmt::format("AnimalWaypoint_{}", i));
            point.GetTransform().SetPosition(OnGround(layout.AnimalWaypoints[i]));
            last->Next = &point.AddComponent<View::Boosters::AnimalWaypoint>();
            last = last->Next;
        }
        last->Next = first;
    }

    for (const auto& t : layout.Trees) {
        Engine::GameObject& obj = scene.CreateObject(fmt::format("Tree_{}", t.Id));
        // Kept off until BuildStandingTree has added the view and its settings, so no tree comes
        // to life half set up.
        obj.SetActive(false);
        obj.GetTransform().SetPosition(OnGround(t.Position));
        obj.GetTransform().SetEulerAngles(Engine::Vector3(0, t.Rotation, 0));
        View::Trees::TreeView::Settings ts;
        ts.Name = t.Kind->DisplayName;
        ts.Height = t.Kind->Height;
        ts.LogValue = t.Kind->LogValue;
        ts.NeedsStart = t.Kind->NeedsStart;
        ts.StartHealth = t.Kind->StartHealth;
        ts.ChoppedTreeHealth = t.Kind->TrunkHealth;
        ts.StumpMesh = meshes.Stump(t.Kind->Id);
        ts.StumpOffset = Visuals::MeshLibrary::StumpOffsetFor(*t.Kind);
        ts.ChoppedTreeTemplate = prefabs.ChoppedTree;
        // Relies on LevelPrefabs::Make having been run on the same content, which covers the kinds
        // of every layout.
        ts.TruncatedTreeTemplate = prefabs.TruncatedTreeByKind.at(t.Kind->Id);
        ts.WorldTextTemplate = prefabs.WorldText;
        ts.ChopSound = View::Trees::PlaysSound(content.Sounds.Chop);
        ts.Id = t.Id;
        ts.JobSystem = content.Level.Jobs;
        ts.CompanyModel = content.Company;
        View::Trees::TreePrefabs::StandingTreeAssets look;
        look.Mesh = meshes.Tree(t.Kind->Id);
        look.Material = meshes.Standard();
        s.AllTrees.push_back(&View::Trees::TreePrefabs::BuildStandingTree(obj, std::move(ts), look));
        obj.SetActive(true);
    }

    // Lets loading places find their storage by id, so it must be filled before the loop over
    // them.
    std::map<int, View::DropSpaces::LogStorage*> storages;
    for (const auto& sp : layout.Storages) {
        auto& pile = BuildStorage(scene, content, sp);
        storages[sp.Id] = &pile;
        s.AllDropPoints.push_back(&pile);
    }

    // The sawmill's yard grows with the company: more machinery at higher levels.
    if (!layout.Storages.empty()) {
        // There is one sawmill, placed relative to the first storage of the layout, however many
        // storages there are.
        Engine::GameObject& mill = scene.CreateObject("Sawmill");
        mill.SetActive(false);
        mill.GetTransform().SetPosition(OnGround(layout.Storages.front().Position) + View::LevelNavigation::SawmillOffset);
        Show(Child(mill, "Model"), meshes.Sawmill(), meshes.Standard());
        std::vector<View::SawmillView::UnlockData> unlocks;
        int partIndex = 0;
        // The level sets both the name and the place: 3, 6 and 10 give x = -1.2, 0.6 and 3.0. The
        // mesh index counts 0, 1, 2 on its own, so adding a level also asks for another machinery
        // mesh.
        for (int lvl : {3, 6, 10}) {
            Engine::GameObject& part = Child(mill, fmt::format("Machinery_L{}", lvl), {float(lvl) * 0.6f - 3.0f, 0, -1});
            // Hidden at first; the part is handed to the SawmillView together with its level.
            part.SetActive(false);
            Show(part, meshes.Machinery(partIndex++), meshes.Standard());
            unlocks.push_back({lvl, {&part}});
        }
        mill.AddComponent<View::SawmillView>(content.Company, std::move(unlocks));
        mill.SetActive(true);

        // The sawmill's wind turbine, left of the storage and clear of the truck's road: the
        // rotor turns and the head looks about.
        Engine::GameObject& turbine = Child(mill, "WindTurbine", {-6.0f, 0, 6.0f});
        // The mill is already active here, so the turbine is switched off by itself while its
        // parts and animation are put together.
        turbine.SetActive(false);
        Show(turbine, meshes.Turbine(0), meshes.Standard());
        Engine::GameObject& head = Child(turbine, "Head", {0, 6.0f, 0});
        Show(head, meshes.Turbine(1), meshes.Standard());
        // A child of the head, so the rotor swings round with it while turning on its own.
        Engine::GameObject& rotor = Child(head, "Rotor", {0, 0.2f, 0.62f});
        Show(rotor, meshes.Turbine(2), meshes.Standard());
        turbine.AddComponent<::UI::Styles::WindTurbineAnimation>(&head.GetTransform(), &rotor.GetTransform());
        turbine.SetActive(true);
    }

    // Counts across all loading places, so the trucks are named Truck_0, Truck_1 and so on,
    // whatever the ids of the places.
    int truckIndex = 0;
    for (const auto& lp : layout.LoadingPlaces) {
        auto& in = scene.CreateObject(fmt::format("EntryPath_{}", lp.Id)).AddComponent<View::VehiclePath>(GroundPath(lp.EntryPath), false);
        auto& out = scene.CreateObject(fmt::format("ExitPath_{}", lp.Id)).AddComponent<View::VehiclePath>(GroundPath(lp.ExitPath), false);
        Engine::GameObject& placeObj = scene.CreateObject(fmt::format("LoadingPlace_{}", lp.Id));
        placeObj.GetTransform().SetPosition(OnGround(lp.Position));
        // An unknown storage id throws here. The place gets the storage and both paths as pointers
        // or references to objects of this same scene.
        s.AllLogPickupPlaces.push_back(&placeObj.AddComponent<View::LogPickupPlace>(storages.at(lp.StorageId), &in, &out));
        // Trucks wait off the map, past the start of the way in.
        auto& place = *s.AllLogPickupPlaces.back();
        // Needs at least one point in the entry path. The truck is parked 5 units back along z
        // from the first one: a path starting at (4, -20) puts it at (4, 0, -25).
        place.SetVehicle(&BuildTruck(scene, content, prefabs, truckIndex++, OnGround(lp.EntryPath.front()) + Engine::Vector3(0, 0, -5)));
    }

    s.BoundsMin = OnGround(layout.BoundsMin);
    s.BoundsMax = OnGround(layout.BoundsMax);
    s.DropPointsList = content.Level.DropPoints;
    s.LogPickupPlaces = content.Level.PickupPlaces;
    s.ActiveChoppedTrees = content.Level.ChoppedTrees;
    s.ActiveTruncatedTrees = content.Level.TruncatedTrees;
    s.LevelModel = content.Level.Level;
    s.LumberjacksModel = content.Workforce;
    s.JobSystem = content.Level.Jobs;
    s.LumberjackViewTemplate = prefabs.Lumberjack;
    // The pools and the tween reserve below are sized by the same crowd as the navigation. For a
    // crowd of 10 the reserve is 8 * 10 + 64 = 144 tweens.
    s.Prewarm = PoolsFor(layout, content, prefabs, CrowdSize(content));
    // Falls, damage numbers and floating texts of a whole crew at once.
    scene.GetRuntime().Tweens().Reserve(size_t(8 * CrowdSize(content) + 64));
    // Comes last because the Setup holds pointers to the trees, storages and places built above,
    // and root is already active. Moving it in means that s must not be used afterwards.
    root.AddComponent<View::LevelView>(std::move(s));
}

}  // namespace Content
