#include "app/StateSnapshot.h"

#include "app/GameHost.h"
#include "engine/Runtime.h"
#include "game/gameplay/view/LevelView.h"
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
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"

namespace App {

using Services::LevelProgress::ToString;

namespace {
Engine::Json UpgradeState(Services::CompanyAttributes::CompanyAttribute<>& a) {
    using namespace Services::CompanyAttributes;
    Engine::Json effect = nullptr;
    if (auto* i = dynamic_cast<IntCompanyAttribute*>(&a))
        effect = i->GetEffect(-1);
    else if (auto* d = dynamic_cast<DoubleCompanyAttribute*>(&a))
        effect = d->GetEffect(-1);
    return {{"id", a.Engine::DataAsset::Name()},
            {"name", a.Name},
            {"level", a.Level.Value()},
            {"maxLevel", a.MaxLevel()},
            {"price", a.GetPrice()},
            {"levelNeeded", a.GetCompanyLevelNeeded(-1)},
            {"effect", effect}};
}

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
    s["upgrades"] = upgrades;
    if (content.Upgrades) s["flags"]["anyUpgradeAvailable"] = content.Upgrades->AnyAttributeUpgradeable.Value();
}

Engine::Json WorkerList(const Gameplay::Model::LumberjackList& list) {
    Engine::Json out = Engine::Json::array();
    for (const auto& w : list) {
        Engine::Json record = w->GetData();
        record["id"] = w->Id();
        out.push_back(std::move(record));
    }
    return out;
}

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

void LevelWorldState(Engine::Json& sub, Engine::Runtime& rt, const Content::GameContent& content) {
    using namespace Gameplay;
    const auto* level = content.Level.Level;
    if (!level || !level->IsLoaded) return;
    int alive = 0;
    Engine::Json trees = Engine::Json::array();
    for (auto* t : level->Trees()) {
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
    sub["truck"] = trucks.empty() ? Engine::Json(nullptr) : trucks[0];
    sub["trucks"] = trucks;
    Engine::Json jobs = Engine::Json::object();
    for (auto [type, name] : {std::pair{Systems::Jobs::JobType::Chop, "Chop"}, std::pair{Systems::Jobs::JobType::Truncate, "Truncate"},
                              std::pair{Systems::Jobs::JobType::Carry, "Carry"}, std::pair{Systems::Jobs::JobType::Command, "Command"}}) {
        const auto* list = content.Level.Jobs->JobsOfType(type);
        jobs[name] = list ? list->size() : 0;
    }
    sub["jobs"] = jobs;
}

void WorkforceState(Engine::Json& s, const Content::GameContent& content) {
    auto* m = content.Workforce;
    if (!m) return;
    s["workers"] = {{"active", WorkerList(m->ActiveLumberjacks)},
                    {"inactive", WorkerList(m->InactiveLumberjacks)},
                    {"hireable", WorkerList(m->HireableLumberjacks)},
                    {"crewLimit", m->MaxActiveLumberjacks()},
                    {"premiumWorkerPurchased", m->PremiumWorkerPurchased.Value()}};
    s["lastShopUpdate"] = m->LastShopUpdateTimestamp.Value();
    s["flags"]["newLumberjacksInShop"] = m->NewLumberjacksInShop.Value();
    s["flags"]["anyLevelUpActiveAvailable"] = m->AnyLevelUpActiveAvailable.Value();
    s["flags"]["anyLevelUpInactiveAvailable"] = m->AnyLevelUpInactiveAvailable.Value();
}
}  // namespace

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
    if (level && level->SubLevel()) {
        const Data::MapSubLevel* sub = level->SubLevel();
        s["subLevel"] = {{"id", sub->Id}, {"name", sub->Name}, {"scene", sub->SceneName}};
        LevelWorldState(s["subLevel"], rt, host.GameContent());
    } else {
        s["subLevel"] = nullptr;
    }

    const auto& content = host.GameContent();
    s["flags"] = Engine::Json::object();
    EconomyState(s, content);
    WorkforceState(s, content);
    Engine::Json levels = Engine::Json::array();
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
    return s;
}

}  // namespace App
