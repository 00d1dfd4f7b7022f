/*
 * Builds one JSON object that describes the running game, read from the clock, the loaded scenes,
 * the level and the shared content models. StateSnapshot drives it: some helpers return a piece
 * that it stores under a key, others take the object and write into it. Order matters where two
 * helpers share a place: the flags object has to exist before the economy and workforce parts add
 * to it, and the basic booster data before the effects are laid over it. When a model or view is
 * absent, its part comes out as null, as an empty list or as a key left out.
 */
#include "app/StateSnapshot.h"

#include "game/ui/tabbar/FirstTimeHint.h"

#include "app/GameHost.h"
#include "engine/Runtime.h"
#include "engine/fsm/StateMachine.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/gameplay/view/LevelView.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowManager.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/VehicleView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/services/season/SeasonModel.h"
#include "game/services/statistics/StatisticsModel.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"
#include "game/gameplay/systems/boosters/BoostersService.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/map/MapScrollRect.h"
#include "game/ui/map/MapSubLevelView.h"
#include "game/ui/map/MapWindow.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/passiveincome/PassiveIncomeService.h"
#include "game/ui/map/TreasureChestView.h"
#include "engine/scene/Transform.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/ui/tabbar/TabBarController.h"
#include "game/ui/windows/company/CompanyLevelPanelView.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"

namespace App {

using Services::LevelProgress::ToString;

namespace {

// Names the upgrade that VaultState looks up in the content to work out how much the vault holds.
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> VaultCapacityUpgrade{"VaultCapacity"};
// Describes one upgrade for the `upgrades` list. The base type does not give the effect in a
// common form, so the concrete type is probed: int first, then double. An attribute of another
// type keeps a null effect, and its other fields are still filled in.
Engine::Json UpgradeState(Services::CompanyAttributes::CompanyAttribute<>& a) {
    using namespace Services::CompanyAttributes;
    Engine::Json effect = nullptr;
    if (auto* i = dynamic_cast<IntCompanyAttribute*>(&a))
        effect = i->GetEffect(-1);
    else if (auto* d = dynamic_cast<DoubleCompanyAttribute*>(&a))
        effect = d->GetEffect(-1);
    // The qualified call is needed because the attribute has a `Name` member of its own, which
    // hides the asset's Name(). The asset name goes out as the id, the attribute's member as the
    // name.
    return {{"id", a.Engine::DataAsset::Name()},
            {"name", a.Name},
            {"level", a.Level.Value()},
            {"maxLevel", a.MaxLevel()},
            {"price", a.GetPrice()},
            {"levelNeeded", a.GetCompanyLevelNeeded(-1)},
            {"effect", effect}};
}

// Writes straight into the snapshot. A missing currency or company leaves its key out instead of
// giving null or 0, so a reader can tell "not there" from "none left".
void EconomyState(Engine::Json& s, const Content::GameContent& content) {
    if (content.Coins) s["coins"] = content.Coins->Amount.Value();
    if (content.Gems) s["gems"] = content.Gems->Amount.Value();
    if (auto* c = content.Company)
        s["company"] = {{"level", c->Level.Value()},
                        {"xp", c->CurrentXp.Value()},
                        {"xpNext", c->XpNextLevel().Value()},
                        {"canLevelUp", c->CanLevelUp()}};
    Engine::Json upgrades = Engine::Json::array();
    if (content.Upgrades)
        for (auto* a : content.Upgrades->AllAttributes()) upgrades.push_back(UpgradeState(*a));
    // Written even without an upgrade list, as an empty array, while the flag below appears only
    // when the list exists.
    s["upgrades"] = upgrades;
    if (content.Upgrades) s["flags"]["anyUpgradeAvailable"] = content.Upgrades->AnyAttributeUpgradeable.Value();
}

// Turns workers into records in list order. AddWorkerViews pairs records and workers by index, so
// skipping or sorting entries here would attach views to the wrong worker.
Engine::Json WorkerList(const Gameplay::Model::LumberjackList& list) {
    Engine::Json out = Engine::Json::array();
    for (const auto& w : list) {
        Engine::Json record = w->GetData();
        // Set after the record was filled from GetData, so this id wins over one the data may
        // already hold.
        record["id"] = w->Id();
        out.push_back(std::move(record));
    }
    return out;
}

// A job as the console shows it: its kind, where it is, and what it is about.
Engine::Json JobState(const Gameplay::Systems::Jobs::Job& job) {
    using namespace Gameplay::View;
    // Stays null when the job has no target or one of a type not probed below; a dynamic_cast of a
    // null pointer just gives null. Otherwise the single key (tree, trunk, log or worker) tells
    // the reader what kind of id follows.
    Engine::Json target = nullptr;
    Engine::Component* t = job.Target.Get();
    if (auto* tree = dynamic_cast<Trees::TreeView*>(t))
        target = {{"tree", tree->Id}};
    else if (auto* trunk = dynamic_cast<Trees::ChoppedTreeView*>(t))
        target = {{"trunk", trunk->OriginalTree() ? trunk->OriginalTree()->Id : -1}};
    else if (auto* log = dynamic_cast<Trees::TruncatedTreeView*>(t))
        target = {{"log", log->OriginalTree() ? log->OriginalTree()->Id : -1}};
    else if (auto* worker = dynamic_cast<Lumberjacks::LumberjackView*>(t))
        target = {{"worker", worker->Model() ? worker->Model()->Id() : -1}};
    return {{"type", std::string(Gameplay::Systems::Jobs::ToString(job.Type))},
            {"target", target},
            {"position", {job.Position.x, job.Position.y}},
            {"started", job.IsStarted},
            {"progress", job.Progress}};
}

// Keeps the order of the list. A null list gives an empty array, the same as a list without jobs.
Engine::Json JobListState(const Gameplay::Systems::Jobs::JobsList* list) {
    Engine::Json out = Engine::Json::array();
    if (list)
        for (const auto& j : list->Jobs()) out.push_back(JobState(*j));
    return out;
}

// These names end up in the output, so renaming an enumerator should leave the strings alone. A
// new state needs a case here, or it is reported as "Unknown".
const char* VehicleStateName(Gameplay::View::VehicleView::State state) {
    using S = Gameplay::View::VehicleView::State;
    switch (state) {
        case S::Idle: return "Idle";
        case S::GoingForPickup: return "GoingForPickup";
        case S::PickingUp: return "PickingUp";
        case S::GoingOutOfMap: return "GoingOutOfMap";
    }
    return "Unknown";
}

// Adds the contents of the level to the `subLevel` object, which already holds id, name and scene.
// The level comes from the content, not from the scene search in StateSnapshot. Until it is loaded
// nothing is added, so a reader has to expect those three fields alone.
void LevelWorldState(Engine::Json& sub, Engine::Runtime& rt, const Content::GameContent& content) {
    using namespace Gameplay;
    const auto* level = content.Level.Level;
    if (!level || !level->IsLoaded) return;
    int alive = 0;
    Engine::Json trees = Engine::Json::array();
    for (auto* t : level->Trees()) {
        // Trees that are no longer alive stay in the list and in the total; only this count leaves
        // them out. Five trees with two felled give total 5, alive 3.
        alive += t->IsAlive().Value() ? 1 : 0;
        trees.push_back({{"id", t->Id}, {"kind", t->Name}, {"health", t->CurrentHealth.Value()}});
    }
    sub["trees"] = {{"total", level->Trees().size()}, {"alive", alive}, {"list", trees}};
    Engine::Json trunks = Engine::Json::array();
    for (auto* c : level->ChoppedTrees())
        trunks.push_back({{"tree", c->OriginalTree() ? c->OriginalTree()->Id : -1}, {"health", c->CurrentHealth.Value()},
                          {"ready", c->IsAlive().Value()}});
    sub["trunks"] = trunks;
    Engine::Json logs = Engine::Json::array();
    for (auto* l : level->TruncatedTrees())
        logs.push_back({{"tree", l->OriginalTree() ? l->OriginalTree()->Id : -1}, {"carried", l->IsCarried}});
    sub["logs"] = logs;
    Engine::Json storages = Engine::Json::array();
    // A loaded level is expected to have its drop points and, further down, its job system set, as
    // both are used directly.
    for (auto* st : content.Level.DropPoints->DropPoints())
        storages.push_back({{"id", st->Id},
                            {"stored", st->LogsStored.Value()},
                            {"allocated", st->LogsAllocated.Value()},
                            {"pickupsAllocated", st->PickupsAllocated.Value()},
                            {"capacity", st->LogsCapacity.Value()},
                            {"processing", st->IsProcessing() ? st->LogProcessingTime : 0.0f}});
    sub["storages"] = storages;
    Engine::Json trucks = Engine::Json::array();
    for (auto* v : rt.Scenes().FindObjectsOfType<View::VehicleView>())
        trucks.push_back({{"state", VehicleStateName(v->CurrentState())}, {"logsLoaded", v->LogsLoaded},
                          {"available", v->Available}});
    // The first truck found, or null without one. It repeats the first entry of `trucks`, and both
    // keys have to stay because published field names are stable.
    sub["truck"] = trucks.empty() ? Engine::Json(nullptr) : trucks[0];
    sub["trucks"] = trucks;
    Engine::Json jobs = Engine::Json::object();
    // Gives each single job type a key, with 0 when it has no list, so the set of keys does not
    // change with the state of the level.
    for (Systems::Jobs::JobType type : Systems::Jobs::SingleJobTypes) {
        const auto* list = content.Level.Jobs->JobsOfType(type);
        jobs[std::string(Systems::Jobs::ToString(type))] = list ? list->size() : 0;
    }
    sub["jobs"] = jobs;
    sub["jobsWaiting"] = JobListState(content.Level.WaitingJobs);
    sub["jobsInProgress"] = JobListState(content.Level.InProgressJobs);
    sub["progress"] = level->CurrentProgress.Value();
}

// The display over a worker, as the player reads it.
Engine::Json WorkerHudState(const Gameplay::View::Lumberjacks::LumberjackHudUi& hud) {
    // Icons that are not shown are skipped, so the list matches what is visible and its indexes
    // are not those of JobIcons.
    Engine::Json jobs = Engine::Json::array();
    for (const auto& icon : hud.JobIcons)
        if (icon.Shown) jobs.push_back(icon.Sprite);
    // The two carry values are null while the carry display is hidden, which keeps "not carrying"
    // apart from a countdown or progress that stands at 0.
    return {{"name", hud.NameText},
            {"levelText", hud.LevelText},
            {"xp", hud.XpSlider},
            {"levelUp", hud.LevelUpShown},
            {"jobs", jobs},
            {"carryCountdown", hud.CarryShown ? Engine::Json(hud.CarryProgressTimer) : Engine::Json(nullptr)},
            {"carryProgress", hud.CarryShown ? Engine::Json(hud.CarryProgressSlider) : Engine::Json(nullptr)}};
}

// What a worker of the crew is doing in the open sub-level.
void AddWorkerViews(Engine::Json& active, const Gameplay::Model::LumberjackList& list, const Gameplay::View::LevelView* level) {
    // Record i belongs to worker i, because WorkerList built the records from this same list. The
    // second bound keeps the index inside the array should the two differ in length.
    for (size_t i = 0; i < list.size() && i < active.size(); ++i) {
        // Without an open level, or for a worker with no view in it, the record keeps just its
        // model data: job, carrying, position, activity and hud are then absent, not null.
        auto* view = level ? level->ViewOf(list[i]) : nullptr;
        if (!view) continue;
        Engine::Json& w = active[i];
        const auto& job = view->CurrentJob;
        w["job"] = job ? JobState(*job) : Engine::Json(nullptr);
        w["carrying"] = view->CarriedLog() != nullptr;
        Engine::Vector3 p = view->GetTransform().Position();
        w["position"] = {p.x, p.y, p.z};
        // An empty string means that the view has no state machine.
        w["activity"] = view->Fsm() ? std::string(view->Fsm()->CurrentStateName()) : std::string();
        if (view->HudUi()) w["hud"] = WorkerHudState(*view->HudUi());
    }
}

// Gives the booster data that the model alone can tell, with one entry per booster kind, keyed by
// the type's name. BoosterEffectsState later adds to the same object, so it has to run second.
Engine::Json BoostersState(const Gameplay::Model::BoostersModel& b) {
    using Gameplay::Model::BoosterType;
    Engine::Json out = Engine::Json::object();
    for (const auto& kind : Gameplay::Systems::Boosters::BoosterKinds()) {
        const BoosterType t = kind.Type;
        double remaining = b.DurationRemaining(t);
        // The remaining time decides both fields. With 12.5 left the entry is enabled with 12.5;
        // with -0.3 it is disabled and the time is shown as 0.
        out[std::string(Gameplay::Model::ToString(t))] = {{"enabled", remaining > 0}, {"remaining", remaining > 0 ? remaining : 0.0}};
    }
    // The model's own scale. BoosterEffectsState replaces this value with the clock's scale and
    // keeps the model's under `boosterTimeScale`.
    out["timeScale"] = b.TimeScale();
    // Null unless an offer is running. BoosterEffectsState tests for an object here before it adds
    // `expiresIn`.
    out["offer"] = b.AnyBoosterOfferRunning()
                       ? Engine::Json{{"type", std::string(Gameplay::Model::ToString(b.BoosterOfferType))},
                                      {"remaining", b.BoosterOfferTimeRemaining}}
                       : Engine::Json(nullptr);
    return out;
}

// What each running booster does in the level, the offer's time left and the clock's real scale.
void BoosterEffectsState(Engine::Json& out, Engine::Runtime& rt, const Gameplay::Model::BoostersModel& b,
                         const Gameplay::View::LevelView* level) {
    using namespace Gameplay::Systems::Boosters;
    // Overwrites the value from BoostersState: from here on `timeScale` is what the clock really
    // runs at, which can differ from what the boosters ask for.
    out["timeScale"] = rt.GetTime().TimeScale;
    out["boosterTimeScale"] = b.TimeScale();
    // The check matters because `offer` is null when no offer runs, and there is then no object to
    // add a field to.
    if (out["offer"].is_object()) out["offer"]["expiresIn"] = b.BoosterOfferTimeRemaining;
    // Null while an offer is on display, since nothing is being counted down to then. The key is
    // absent when no booster service is found.
    if (const auto* service = rt.Scenes().FindObjectOfType<BoostersService>())
        out["nextOfferIn"] = service->IsDisplayed() ? Engine::Json(nullptr) : Engine::Json(service->NextDisplayTimeRemaining());
    // A booster worker as the snapshot shows workers.
    const WorkerProbe worker = [level](const Gameplay::Model::LumberjackPtr& model) {
        // A worker without a view in the level gives an empty object. The probe is handed to the
        // effect callbacks, so they can describe a worker without knowing about the level view.
        Engine::Json w = Engine::Json::object();
        if (auto* view = level ? level->ViewOf(model) : nullptr) {
            Engine::Vector3 p = view->GetTransform().Position();
            w["position"] = {p.x, p.y, p.z};
            w["job"] = view->CurrentJob ? JobState(*view->CurrentJob) : Engine::Json(nullptr);
            w["activity"] = view->Fsm() ? std::string(view->Fsm()->CurrentStateName()) : std::string();
        }
        return w;
    };
    // Indexes the entries that BoostersState made under the same names, so `effect` lands beside
    // `enabled` and `remaining`. A kind without an effect callback gets null.
    for (const BoosterKind& kind : BoosterKinds())
        out[std::string(Gameplay::Model::ToString(kind.Type))]["effect"] = kind.Effect ? kind.Effect(rt, b, worker) : nullptr;
}

// The map window, when one was made: the page shown, its header and its markers.
Engine::Json MapWindowState(Engine::Runtime& rt) {
    const auto* window = rt.Scenes().FindObjectOfType<UI::Map::MapWindow>(true);
    if (!window) return nullptr;
    // A window that exists but is not active in the hierarchy is still described in full, with
    // `open` false.
    Engine::Json w = {{"open", window->GetGameObject().IsActiveInHierarchy()}};
    const auto* strip = window->ScrollRect();
    // Page and page count both fall back to 0 without a scroll strip, so a page of 0 means
    // something only when `pages` is above 0.
    w["page"] = strip ? strip->CurrentPage() : 0;
    w["pages"] = strip ? strip->NumberOfPages() : 0;
    w["levelName"] = window->LevelNameText() ? window->LevelNameText()->Value : std::string();
    w["subLevelName"] = window->SubLevelNameText() ? window->SubLevelNameText()->Value : std::string();
    w["level"] = window->LoadedLevel() ? Engine::Json(window->LoadedLevel()->Id) : Engine::Json(nullptr);
    Engine::Json markers = Engine::Json::array();
    for (const auto* marker : rt.Scenes().FindObjectsOfType<UI::Map::MapSubLevelView>(true)) {
        // Keeps the markers of the level the window has loaded. With no level loaded none pass,
        // since a marker's parent level must be non-null and equal to it.
        if (!marker->SubLevel() || !marker->SubLevel()->ParentLevel || marker->SubLevel()->ParentLevel != window->LoadedLevel())
            continue;
        Engine::Json m = {{"id", marker->SubLevel()->Id}, {"shown", marker->GetGameObject().IsActiveSelf()},
                          {"tooltip", marker->TooltipShown()}};
        // The label is found by its object name, so renaming "BottomText" in the scene drops
        // `text` from the output without an error. The key is also absent when that child has no
        // text component.
        for (Engine::Transform* child : marker->GetTransform().Children())
            if (child->GetGameObject().Name() == "BottomText")
                if (auto* text = child->GetGameObject().GetComponent<Engine::UI::Text>()) m["text"] = text->Value;
        markers.push_back(m);
    }
    w["markers"] = markers;
    return w;
}

// Writes the crew, the other worker lists and the shop flags. Without a workforce model nothing is
// written, so `workers` itself is absent.
void WorkforceState(Engine::Json& s, const Content::GameContent& content, const Gameplay::View::LevelView* level) {
    auto* m = content.Workforce;
    if (!m) return;
    Engine::Json active = WorkerList(m->ActiveLumberjacks);
    // Has to run before the records are placed in the snapshot below, which takes their content as
    // it is at that moment. Inactive and hireable workers are listed from their model data alone.
    AddWorkerViews(active, m->ActiveLumberjacks, level);
    s["workers"] = {{"active", active},
                    {"inactive", WorkerList(m->InactiveLumberjacks)},
                    {"hireable", WorkerList(m->HireableLumberjacks)},
                    {"crewLimit", m->MaxActiveLumberjacks()},
                    {"premiumWorkerPurchased", m->PremiumWorkerPurchased.Value()}};
    s["lastShopUpdate"] = m->LastShopUpdateTimestamp.Value();
    s["flags"]["newLumberjacksInShop"] = m->NewLumberjacksInShop.Value();
    s["flags"]["anyLevelUpActiveAvailable"] = m->AnyLevelUpActiveAvailable.Value();
    s["flags"]["anyLevelUpInactiveAvailable"] = m->AnyLevelUpInactiveAvailable.Value();
}

// The vault: coins in it, its capacity and the income per hour.
Engine::Json VaultState(const Content::GameContent& content) {
    using Services::PassiveIncome::PassiveIncomeService;
    // Without passive income data the whole vault is null, which differs from an empty vault with
    // an amount of 0.
    auto* data = content.PassiveIncome;
    if (!data) return nullptr;
    const auto* capacity = content.Upgrade(VaultCapacityUpgrade);
    // The model keeps income per second and the snapshot gives it per hour, so 2.5 a second is
    // shown as 9000.
    return {{"amount", data->VaultAmount.Value()},
            {"capacity", PassiveIncomeService::Capacity(capacity)},
            {"ratePerHour", data->PassiveIncomePerSecond.Value() * 3600}};
}

// Tells whether the daily reward can be claimed and how long is left, or null without a model.
Engine::Json DailyRewardState(Engine::Runtime& rt, const Content::GameContent& content) {
    auto* model = content.DailyReward;
    if (!model) return nullptr;
    // Read once, so that `ready` and `remaining` refer to the same second and cannot contradict
    // each other across a tick.
    const int64_t now = rt.Clock().NowSeconds();
    return {{"ready", model->IsReady(now)},
            {"remaining", std::max<int64_t>(0, model->TimeRemaining(now))},
            {"lastClaimed", model->LastClaimedTimestamp.Value()}};
}

// Reports the chest on the map, or null when none is found. `subLevel` is null when the chest
// names no next sub-level to reach.
Engine::Json ChestState(Engine::Runtime& rt) {
    auto* chest = rt.Scenes().FindObjectOfType<UI::Map::TreasureChestView>(true);
    if (!chest) return nullptr;
    const Data::MapSubLevel* sub = chest->NextRewardSubLevel();
    return {{"state", UI::Map::ToString(chest->CurrentState())},
            {"text", chest->InfoText()},
            {"subLevel", sub ? Engine::Json(sub->Id) : Engine::Json(nullptr)}};
}
}  // namespace

namespace {
// The interface shell: the tab bar, the company panel and the settings switches.
Engine::Json TabsState(Engine::Runtime& rt) {
    // Without a tab bar in the scenes this empty array is the result, so a reader can loop over
    // `tabs` without a check.
    Engine::Json tabs = Engine::Json::array();
    auto* bar = rt.Scenes().FindObjectOfType<UI::TabBar::TabBarController>();
    if (!bar) return tabs;
    // Taken by reference on purpose: `selected` compares the address of the entry with the one the
    // bar returns, and a copy would not match.
    for (const auto& entry : bar->Items()) {
        const UI::TabBar::TabBarButton* button = entry.Button;
        bool icon = false;
        // The notification icon is looked up by its object name among the direct children. A tab
        // without such a child, or without a button, reports false.
        if (button)
            for (Engine::Transform* child : button->GetTransform().Children())
                if (child->GetGameObject().Name() == "NotificationIcon") icon = child->GetGameObject().IsActiveSelf();
        const bool enabled = button && button->IsEnabled();
        tabs.push_back({{"id", UI::TabBar::TabIdName(entry.Id)},
                        {"enabled", enabled},
                        {"selected", bar->SelectedEntry() == &entry},
                        {"icon", icon},
                        {"lockText", enabled || !button ? std::string() : button->UnlockTextValue()}});
    }
    return tabs;
}

// Null when the panel is not found. `canLevelUp` here is the panel's view of it, while
// `company.canLevelUp` comes from the model, so the two can be compared.
Engine::Json CompanyPanelState(Engine::Runtime& rt) {
    auto* panel = rt.Scenes().FindObjectOfType<UI::Windows::Company::CompanyLevelPanelView>();
    if (!panel) return nullptr;
    return {{"canLevelUp", panel->CanLevelUp()}};
}

Engine::Json SettingsState(const Content::GameContent& content) {
    // Null stands for a variable the content does not have, false for a switch that is off.
    auto value = [](const Korvel::Variables::BoolVariable* v) {
        return v ? Engine::Json(v->CurrentValue()) : Engine::Json(nullptr);
    };
    return {{"music", value(content.Variables.MusicOn)},
            {"sfx", value(content.Variables.SfxOn)},
            {"termsAccepted", value(content.Variables.TermsAccepted)},
            {"continueByItself", value(content.Variables.ContinueByItself)},
            {"numberNotation", content.Variables.NumberNotation ? Engine::Json(content.Variables.NumberNotation->CurrentValue())
                                                                : Engine::Json(nullptr)},
            {"interfaceScale", content.Variables.InterfaceScale ? Engine::Json(content.Variables.InterfaceScale->CurrentValue())
                                                                : Engine::Json(nullptr)}};
}
}  // namespace

// Collects the whole picture in one call. The level view is looked up once and handed on, so the
// sub-level, worker and booster parts speak of the same one.
Engine::Json StateSnapshot(GameHost& host) {
    auto& rt = host.Runtime();
    const auto& t = rt.GetTime();
    Engine::Json s = Engine::Json::object();
    s["gameTime"] = t.GameTime;
    s["realTime"] = t.RealTime;
    s["frame"] = t.FrameCount;
    s["utc"] = rt.Clock().Now();
    s["timeScale"] = t.TimeScale;

    Engine::Json scenes = Engine::Json::array();
    for (Engine::Scene* scene : rt.Scenes().LoadedScenes()) scenes.push_back(scene->Name());
    s["scenes"] = scenes;
    Engine::Scene* active = rt.Scenes().ActiveScene();
    s["activeScene"] = active ? Engine::Json(active->Name()) : Engine::Json(nullptr);

    const auto* level = rt.Scenes().FindObjectOfType<Gameplay::View::LevelView>();
    // A level view without a sub-level counts as no open level here and gives null, though its
    // pointer is still passed to the worker and booster parts.
    if (level && level->SubLevel()) {
        const Data::MapSubLevel* sub = level->SubLevel();
        s["subLevel"] = {{"id", sub->Id}, {"name", sub->Name}, {"scene", sub->SceneName}};
        // Passes the object just stored, so trees, storages, trucks and jobs are added beside the
        // id, name and scene.
        LevelWorldState(s["subLevel"], rt, host.GameContent());
    } else {
        s["subLevel"] = nullptr;
    }

    const auto& content = host.GameContent();
    // Has to come before the two calls below, which add their own flags; assigning the empty
    // object later would erase them.
    s["flags"] = Engine::Json::object();
    EconomyState(s, content);
    WorkforceState(s, content, level);
    if (content.Boosters) s["boosters"] = BoostersState(*content.Boosters);
    // Runs on the object the line above has filled: it replaces `timeScale` and extends the
    // booster entries and the offer.
    if (content.Boosters) BoosterEffectsState(s["boosters"], rt, *content.Boosters, level);
    s["vault"] = VaultState(content);
    s["dailyReward"] = DailyRewardState(rt, content);
    s["chest"] = ChestState(rt);
    Engine::Json windows = Engine::Json::array();
    // Without a window manager the list is simply empty. Windows are named by their game object.
    if (auto* manager = UI::Windows::WindowManager::Instance(rt))
        for (auto* w : manager->OpenWindows()) windows.push_back({{"kind", w->GetGameObject().Name()}});
    s["windows"] = windows;
    s["tabs"] = TabsState(rt);
    s["companyPanel"] = CompanyPanelState(rt);
    s["settings"] = SettingsState(host.GameContent());
    {
        // The saved step (3 once done or dismissed) and the step on screen (-1: hidden).
        const auto* hint = rt.Scenes().FindObjectOfType<UI::TabBar::FirstTimeHint>(true);
        const auto* step = content.Variables.FirstTimeHintStep;
        s["firstTimeHint"] = {{"step", step ? Engine::Json(step->CurrentValue()) : Engine::Json(nullptr)},
                              {"shown", hint ? hint->ShownStep() : -1}};
    }
    if (content.Season)
        s["season"] = {{"number", content.Season->Season.Value()},
                       {"incomeMultiplier", content.Season->IncomeMultiplier.Value()}};
    if (content.Statistics) {
        const auto& v = content.Statistics->Values;
        s["statistics"] = {{"coinsEarned", v.CoinsEarned},
                           {"coinsSpent", v.CoinsSpent},
                           {"gemsEarned", v.GemsEarned},
                           {"gemsSpent", v.GemsSpent},
                           {"treesFelled", v.TreesFelled},
                           {"logsSold", v.LogsSold},
                           {"trucksSent", v.TrucksSent},
                           {"subLevelsCompleted", v.SubLevelsCompleted},
                           {"playTime", v.PlayTimeSeconds},
                           {"vaultTimePaid", v.VaultSecondsPaid},
                           {"bestIncomePerHour", v.BestIncomePerHour},
                           {"seasons", content.Season ? content.Season->Season.Value() : 1}};
    }
    Engine::Json levels = Engine::Json::array();
    // Both the map and the progress service are needed, since each entry joins an id with its
    // state. Otherwise `levels` is an empty array.
    if (content.Map && content.LevelProgress) {
        for (const Data::MapLevel* l : content.Map->Levels) {
            Engine::Json subs = Engine::Json::array();
            for (const Data::MapSubLevel* sub : l->SubLevels)
                subs.push_back({{"id", sub->Id}, {"state", ToString(content.LevelProgress->GetSubLevelProgressState(*sub))}});
            levels.push_back({{"id", l->Id},
                              {"name", l->Name},
                              {"state", ToString(content.LevelProgress->GetLevelProgressState(*l))},
                              {"subLevels", subs}});
        }
    }
    s["map"] = {{"levels", levels}};
    // Added after `map` was assigned, because that assignment replaces the whole object.
    s["map"]["window"] = MapWindowState(rt);
    return s;
}

}  // namespace App
