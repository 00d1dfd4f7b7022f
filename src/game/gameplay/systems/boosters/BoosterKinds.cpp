/*
 * Gathers what differs between the boosters into one constant table: what to add to the level, how
 * to report the effect and which window to open. The ninja and the rabbit are run by service
 * components added to the boosters object, and their effect functions find those services again
 * through the scene; the speed-up has no component and is read from the model and the clock.
 * Lookup by type is a plain index into the table, so compile-time checks hold the row count and
 * the row order.
 */
#include "game/gameplay/systems/boosters/BoosterKinds.h"

#include "engine/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/GameContent.h"
#include "game/content/LooksContent.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/systems/boosters/BoosterNinjaService.h"
#include "game/gameplay/systems/boosters/BoosterRabbitService.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/boosters/AnimalAiControl.h"
#include "game/gameplay/view/boosters/RabbitBoosterView.h"
#include "game/ui/boosters/BoosterWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/visuals/MeshLibrary.h"
#include "game/ui/styles/InterfaceIcons.h"

#include <stdexcept>

namespace Gameplay::Systems::Boosters {
namespace {

using Model::BoosterType;

Engine::Json Position(const Engine::Transform& t) {
    const Engine::Vector3 p = t.Position();
    return {p.x, p.y, p.z};
}

// The ninja: a very strong extra worker in the level.
void AddNinja(Engine::GameObject& boosters, const Content::GameContent& content) {
    BoosterNinjaService::Setup s;
    s.NinjaVisualsId = Content::FixedLooks::Booster;
    s.BoostersModel = content.Boosters;
    s.NinjaStartSound = content.Sounds.LevelUp;
    s.NinjaEndSound = content.Sounds.TreeCreak;
    boosters.AddComponent<BoosterNinjaService>(s);
}

// Answers null json unless the service exists and its ninja is active. The probe's fields are
// merged in after the two fixed ones.
Engine::Json NinjaEffect(Engine::Runtime& rt, const Model::BoostersModel&, const WorkerProbe& worker) {
    const auto* ninja = rt.Scenes().FindObjectOfType<BoosterNinjaService>();
    if (!ninja || !ninja->NinjaActive()) return nullptr;
    Engine::Json e = {{"inLevel", true}, {"workerId", BoosterNinjaService::NinjaId}};
    // An empty std::function tests false here; calling it would throw, so without a probe only the
    // fixed fields are reported.
    if (worker) e.update(worker(ninja->Ninja()));
    return e;
}

// The rabbit: a small marker that runs the waypoint chain and drops coins and gems.
Engine::Prefab RabbitPrefab(const Content::GameContent& content) {
    Engine::Mesh* mesh = content.Meshes ? content.Meshes->EffectMarker() : nullptr;
    Engine::Material* material = content.Meshes ? content.Meshes->Standard() : nullptr;
    // The lambda captures the single values it needs instead of the content reference, so building
    // a rabbit later does not depend on that reference still being valid. The mesh and material
    // are held as plain pointers and must outlive the prefab.
    return {"RabbitBooster", [coins = content.Coins, gems = content.Gems, coinSound = content.Sounds.Coin,
                              gemSound = content.Sounds.Gem, mesh, material](Engine::GameObject& obj) {
                // The visible body is a child, so its lift of 0.4 and scale of 0.8 leave the
                // root's own transform, which the service places, unchanged.
                Engine::GameObject& body = obj.GetRuntime().CreateObject("Body", nullptr, &obj.GetTransform());
                body.GetTransform().SetLocalPosition(Engine::Vector3(0, 0.4f, 0));
                body.GetTransform().SetLocalScale(Engine::Vector3(0.8f));
                // With either one missing the rabbit gets no renderer, but its control and view
                // are still added and it can run.
                if (mesh && material) {
                    auto& renderer = body.AddComponent<Engine::MeshRenderer>();
                    renderer.Mesh = mesh;
                    renderer.Material = material;
                }
                View::Boosters::RabbitBoosterView::Setup s;
                // The control is added before the view because the view's setup needs a pointer to
                // it.
                s.AiControl = &obj.AddComponent<View::Boosters::AnimalAiControl>();
                s.WorldTextTemplate = Gameplay::UI::WorldText::MakePrefab("WorldText");
                s.NormalCurrency = coins;
                s.PremiumCurrency = gems;
                s.CoinGainSound = coinSound;
                s.GemGainSound = gemSound;
                obj.AddComponent<View::Boosters::RabbitBoosterView>(std::move(s));
            }};
}

void AddRabbit(Engine::GameObject& boosters, const Content::GameContent& content) {
    boosters.AddComponent<BoosterRabbitService>(RabbitPrefab(content), content.Boosters);
}

// Position and remaining drops are optional: the service can count as active while it holds no
// view, for instance when the template had none.
Engine::Json RabbitEffect(Engine::Runtime& rt, const Model::BoostersModel& b, const WorkerProbe&) {
    const auto* rabbit = rt.Scenes().FindObjectOfType<BoosterRabbitService>();
    if (!rabbit || !rabbit->RabbitActive()) return nullptr;
    Engine::Json e = {{"inLevel", true}, {"coins", b.CurrentNormalReward}, {"gems", b.CurrentPremiumReward}};
    if (const auto* view = rabbit->Rabbit()) {
        e["position"] = Position(view->GetTransform());
        e["dropsLeft"] = view->TicksLeft();
    }
    return e;
}

// The speed-up acts through the model's time scale; the clock shows it.
Engine::Json SpeedUpEffect(Engine::Runtime& rt, const Model::BoostersModel& b, const WorkerProbe&) {
    if (!b.Enabled(BoosterType::SpeedUp)) return nullptr;
    // Reads the scale the clock runs at now, not a constant, so the snapshot shows the real speed.
    return {{"timeScale", rt.GetTime().TimeScale}};
}

using Icons = ::UI::Styles::InterfaceIcons;

// The speed-up's row has a null AddEffect, so callers must test that pointer before calling it.
constexpr BoosterKind Table[] = {
    {BoosterType::Ninja, "ninjaDuration", "Ninja", Icons::BoosterNinja, "NinjaWindow", &AddNinja, &NinjaEffect},
    {BoosterType::Rabbit, "rabbitDuration", "Rabbit", Icons::BoosterRabbit, "RabbitWindow", &AddRabbit,
     &RabbitEffect},
    {BoosterType::SpeedUp, "speedUpDuration", "Speed x3", Icons::BoosterSpeed, "SpeedUpWindow", nullptr,
     &SpeedUpEffect},
};
static_assert(std::size(Table) == Model::BoosterTypeCount, "one row per booster type");

// KindOf relies on this: swapping the Rabbit and SpeedUp rows would put type 2 in row 1, this
// would return false and the build would stop.
constexpr bool InTypeOrder() {
    for (std::size_t i = 0; i < std::size(Table); ++i)
        if (std::size_t(Table[i].Type) != i) return false;
    return true;
}
static_assert(InTypeOrder(), "the rows stand in BoosterType order");

}  // namespace

// The span views a constant with static storage, so it and references to its rows stay valid for
// the whole run.
std::span<const BoosterKind> BoosterKinds() { return Table; }

// The callback goes only to a window that did open; when the answer is false it has been dropped
// without being called.
bool OpenWindow(const BoosterKind& kind, ::UI::Windows::WindowManager& manager, std::function<void()> onClosed) {
    auto* window = manager.OpenWindow<::UI::Boosters::BoosterWindow>(kind.Window);
    if (window) window->Init(std::move(onClosed));
    return window != nullptr;
}

// One comparison covers both ends, since a negative value becomes a huge size_t. With three rows,
// 2 is the last valid index and 3 throws.
const BoosterKind& KindOf(Model::BoosterType type) {
    const auto i = std::size_t(type);
    if (i >= std::size(Table)) throw std::out_of_range("no booster kind of this type");
    return Table[i];
}

}  // namespace Gameplay::Systems::Boosters
