/*
 * Holds the workforce as three lists (active, inactive and for hire), moves workers between them
 * and tells subscribers after each move. It also rolls new candidates for hire from the company
 * level, and reads and writes the whole workforce as one JSON object. Workers are shared handles,
 * so a move keeps the same object. Owned workers carry an Id from TakeId, and loading pushes that
 * counter past the Ids it reads. Configure supplies the models and upgrades that generation, the
 * crew limit and the level-up flags depend on.
 */
#include "game/gameplay/model/LumberjacksModel.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/variables/JsonHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

namespace Gameplay::Model {
namespace {

using Systems::Jobs::JobType;

// Keeps the level arithmetic of generation far from int overflow on an edited save.
constexpr int MaxGenerationCompanyLevel = 100000;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundToInt(float v) { return int(Engine::RoundHalfEven(double(v))); }

// What generation reads per rarity: the candidate's level range and the three factors.
struct RarityRule {
    // The lower bound can be drawn, the upper one cannot.
    int MinLevel, MaxLevelExcluded;
    float PriceFactor, PointFactor, AttributeFactor;
};

// Sets how far a candidate's level may lie from the company's. At company level 20, Common spans
// 10 to 20, Uncommon 15 to 20, Rare 17 to 23 and Epic 20 to 25. The max with 1 matters for a young
// company: at level 3, Common would otherwise start at -7.
RarityRule RuleFor(LumberjackRarity rarity, int companyLevel) {
    const int l = companyLevel;
    switch (rarity) {
        case LumberjackRarity::Common: return {std::max(l - 10, 1), l + 1, 0.25f, 0.5f, 0.25f};
        case LumberjackRarity::Uncommon: return {std::max(l - 5, 1), l + 1, 0.33f, 0.75f, 0.5f};
        case LumberjackRarity::Rare: return {std::max(l - 3, 1), l + 4, 0.5f, 1.0f, 0.75f};
        case LumberjackRarity::Epic: return {l, l + 6, 1.0f, 1.5f, 2.0f};
        case LumberjackRarity::Legendary: break;
    }
    // Legendary lands here too, as generation has no rule for it. The second call asks for Common,
    // which returns directly, so the recursion ends after one step.
    Engine::Log::Error("Unknown rarity \"{}\"", int(rarity));
    return RuleFor(LumberjackRarity::Common, companyLevel);
}

// Why a record cannot be kept, or empty. Obvious repairs (a missing rarity, a level above
// the rarity's maximum) are made in place and named in `repairs`.
std::string CheckRecord(LumberjackData& r, const Data::ExperienceData* experience, std::vector<std::string>& repairs) {
    // Zero is what a record holds when its text names no rarity, so it is repaired, while other
    // values outside 1 to 5 are refused below.
    if (int(r.Rarity) == 0) {
        r.Rarity = LumberjackRarity::Common;
        repairs.push_back("no rarity, made Common");
    }
    if (int(r.Rarity) < int(LumberjackRarity::Common) || int(r.Rarity) > int(LumberjackRarity::Legendary))
        return fmt::format("rarity {} (expected 1 to 5)", int(r.Rarity));
    if (r.Level < 1) return fmt::format("level {} (expected 1 or more)", r.Level);
    // The cap is skipped when no experience data is wired, and a maximum below 1 counts as no
    // maximum.
    if (experience) {
        const int max = experience->GetMaxLevel(r.Rarity);
        if (max >= 1 && r.Level > max) {
            repairs.push_back(fmt::format("level {} above the rarity's maximum, made {}", r.Level, max));
            r.Level = max;
        }
    }
    for (int v : {r.Experience, r.UnassignedAttributePoints, r.ChopPowerLevel, r.ChopSpeedLevel,
                  r.MoveSpeedNormalLevel, r.MoveSpeedCarryLevel})
        if (v < 0) return fmt::format("a negative experience, point count or attribute level ({})", v);
    // The finite test is needed beside the comparison, since NaN < 0 is false and would pass.
    if (!std::isfinite(r.Price) || r.Price < 0) return "a price that is not a number of 0 or more";
    if (!std::isfinite(r.WaitFallTreeTime) || r.WaitFallTreeTime < 0) return "a wait time that is not 0 or more";
    return {};
}

}  // namespace

LumberjacksModel::LumberjacksModel()
    : PremiumLumberjack(DefaultPremiumLumberjack()), StartingLumberjack(DefaultStartingLumberjack()) {}

// Fields not set here keep the record's defaults, such as a price of 0. The Premium flag is what
// AddPremiumLumberjack and the loader recognise this worker by.
LumberjackData LumberjacksModel::DefaultPremiumLumberjack() {
    LumberjackData d;
    d.Name = "Samurai";
    d.Rarity = LumberjackRarity::Legendary;
    d.Level = 50;
    d.ChopPowerLevel = d.ChopSpeedLevel = d.MoveSpeedNormalLevel = d.MoveSpeedCarryLevel = 35;
    d.AssignedJobs = JobType::All;
    d.VisualsId = -11;
    d.Fireable = false;
    d.Premium = true;
    return d;
}

LumberjackData LumberjacksModel::DefaultStartingLumberjack() {
    LumberjackData d;
    d.Name = "Bob";
    d.Rarity = LumberjackRarity::Common;
    d.Level = 1;
    d.AssignedJobs = JobType::All;
    d.VisualsId = 0;
    return d;
}

// The pointers are stored without taking ownership, so the objects have to outlive the model's use
// of them. Wire the experience data before loading a save, because the loader caps levels with it.
void LumberjacksModel::Configure(CompanyModel* companyModel, Data::LumberjackVisualsList* visuals,
                                 Data::ExperienceData* experience,
                                 Services::CompanyAttributes::IntCompanyAttribute* numberOfWorkersInShop,
                                 Services::CompanyAttributes::IntCompanyAttribute* numberOfActiveWorkers,
                                 Services::Currency* normalCurrency) {
    _companyModel = companyModel;
    _lumberjackVisualsList = visuals;
    _experienceData = experience;
    _numberOfWorkersInShop = numberOfWorkersInShop;
    _numberOfActiveWorkers = numberOfActiveWorkers;
    _normalCurrency = normalCurrency;
}

void LumberjacksModel::OnEnable() { ClearLists(); }

// Raises no list event; a caller that wants views to follow has to send its own.
void LumberjacksModel::ClearLists() {
    ActiveLumberjacks.clear();
    InactiveLumberjacks.clear();
    HireableLumberjacks.clear();
}

// _lastId is the next Id to hand out, not the last one used: the old value is returned and the
// counter moves on.
int LumberjacksModel::TakeId() { return _lastId++; }

int LumberjacksModel::MaxActiveLumberjacks() const {
    if (!_numberOfActiveWorkers) {
        Engine::Log::Error("Workforce - no crew-size upgrade is wired");
        // A limit of 0 means ActivateLumberjack refuses everyone and the exclusive worker joins
        // the inactive list.
        return 0;
    }
    return _numberOfActiveWorkers->GetEffect(-1);
}

// Compares handles, so it finds the same worker object and not one with equal values. A worker
// that is not in the list is quietly ignored.
void LumberjacksModel::Remove(LumberjackList& list, const LumberjackPtr& worker) {
    auto it = std::find(list.begin(), list.end(), worker);
    if (it != list.end()) list.erase(it);
}

// Builds a new worker from a copy of the record and replaces the record's Id with a fresh one. It
// neither checks the crew limit nor sends _activated; AddPremiumLumberjack does both around its
// call.
LumberjackPtr LumberjacksModel::AddActiveLumberjack(const LumberjackData& data) {
    auto worker = std::make_shared<Lumberjack>(data);
    worker->SetId(TakeId());
    ActiveLumberjacks.push_back(worker);
    _activeChanged.OnNext({});
    return worker;
}

LumberjackPtr LumberjacksModel::AddInactiveLumberjack(const LumberjackData& data) {
    auto worker = std::make_shared<Lumberjack>(data);
    worker->SetId(TakeId());
    InactiveLumberjacks.push_back(worker);
    _inactiveChanged.OnNext({});
    return worker;
}

// Each operation holds its own handle first: the caller's may be an element of a list it changes.
void LumberjacksModel::ActivateLumberjack(const LumberjackPtr& worker) {
    LumberjackPtr w = worker;
    // Tested before either list changes, so a refused worker stays where it was and no event is
    // sent.
    if (long(ActiveLumberjacks.size()) >= long(MaxActiveLumberjacks())) {
        Engine::Log::Error("Trying to activate more workers than max amount");
        return;
    }
    // Both lists are final before the first event, so a subscriber to any of the three sees the
    // worker in one place only.
    Remove(InactiveLumberjacks, w);
    ActiveLumberjacks.push_back(w);
    _activated.OnNext(w);
    _activeChanged.OnNext({});
    _inactiveChanged.OnNext({});
}

void LumberjacksModel::DeactivateLumberjack(const LumberjackPtr& worker) {
    LumberjackPtr w = worker;
    Remove(ActiveLumberjacks, w);
    InactiveLumberjacks.push_back(w);
    _deactivated.OnNext(w);
    _activeChanged.OnNext({});
    _inactiveChanged.OnNext({});
}

// An active worker is also announced through _deactivated, so that subscribers can let go of it,
// but it does not join the inactive list. Any other worker is taken from the inactive list with
// only that list's event.
void LumberjacksModel::FireLumberjack(const LumberjackPtr& worker) {
    LumberjackPtr w = worker;
    if (std::find(ActiveLumberjacks.begin(), ActiveLumberjacks.end(), w) != ActiveLumberjacks.end()) {
        Remove(ActiveLumberjacks, w);
        _deactivated.OnNext(w);
        _activeChanged.OnNext({});
        return;
    }
    Remove(InactiveLumberjacks, w);
    _inactiveChanged.OnNext({});
}

void LumberjacksModel::PurchaseLumberjackToActive(const LumberjackPtr& worker) {
    LumberjackPtr w = worker;
    Remove(HireableLumberjacks, w);
    ActiveLumberjacks.push_back(w);
    // A candidate has Id 0 on the hire list. It gets its own before the events go out, so
    // subscribers already read the final Id.
    w->SetId(TakeId());
    _activated.OnNext(w);
    _activeChanged.OnNext({});
    _hireableChanged.OnNext({});
}

// Differs from the purchase into the active list in sending no _activated, because the worker does
// not start working.
void LumberjacksModel::PurchaseLumberjackToInactive(const LumberjackPtr& worker) {
    LumberjackPtr w = worker;
    Remove(HireableLumberjacks, w);
    InactiveLumberjacks.push_back(w);
    w->SetId(TakeId());
    _inactiveChanged.OnNext({});
    _hireableChanged.OnNext({});
}

// Replaces the whole hire list, so candidates who were not hired are lost. Without the upgrade the
// count is 0: the list ends up empty, and the timestamp and the event still follow.
void LumberjacksModel::ReloadHireableLumberjacks() {
    HireableLumberjacks.clear();
    int count = 0;
    if (_numberOfWorkersInShop)
        count = _numberOfWorkersInShop->GetEffect(-1);
    else
        Engine::Log::Error("Workforce - no hire-list upgrade is wired");
    for (int i = 0; i < count; ++i) HireableLumberjacks.push_back(GenerateLumberjack());
    LastShopUpdateTimestamp.SetValue(GetRuntime().Clock().NowSeconds());
    _hireableChanged.OnNext({});
}

LumberjackPtr LumberjacksModel::GenerateLumberjack() {
    LumberjackData d;
    d.AssignedJobs = JobType::All;
    // Missing wiring still yields a worker, a nameless level 1 Common, so callers never get a null
    // handle.
    if (!_companyModel || !_lumberjackVisualsList || !_experienceData) {
        Engine::Log::Error("This should not happen");
        d.Rarity = LumberjackRarity::Common;
        d.Level = 1;
        return std::make_shared<Lumberjack>(d);
    }
    Engine::Random& random = GetRuntime().GetRandom();
    const int companyLevel = std::min(_companyModel->Level.Value(), MaxGenerationCompanyLevel);

    // The draws, in this order, are what makes a seed repeat a hire list.
    const LumberjackRarity rarity = _companyModel->GetRandomRarity();
    const Data::LumberjackVisualData& look = _lumberjackVisualsList->GetRandomVisual(random, rarity);
    // Rarity is settled first because the look, the level range and all the factors below hang on
    // it. The name is drawn later since it depends on the look.
    const RarityRule rule = RuleFor(rarity, companyLevel);
    const int a = random.Range(rule.MinLevel, rule.MaxLevelExcluded);
    d.Name = _lumberjackVisualsList->GetRandomName(random, look);

    // Computed in 64 bits: at level 20000 the product is 3,999,800,000, more than an int can hold.
    const int64_t levelProduct = (10 * int64_t(a) - 10) * int64_t(a);
    // The price grows with the square of the level, on top of a fixed part. A Common at level 10
    // has a product of 900, so g is 0.25 * 0.5 * 900 + 0.25 * 40 = 122.5, and the price falls
    // between 98 and 147.
    const float g = rule.PriceFactor * 0.5f * float(levelProduct) + rule.PriceFactor * 40.0f;
    d.Price = float(RoundToInt(random.Range(0.8f * g, 1.2f * g)));

    // The point budget is spread by half to either side. For a Common at level 10 the base is 5,
    // so the draw lies between 2.5 and 7.5 and p between 2 and 8.
    const float pointBase = float(a) * rule.PointFactor;
    const int p = RoundToInt(random.Range(0.5f * pointBase, 1.5f * pointBase));

    // The draw stays within half of what level a needs for its next level.
    d.Experience = random.Range(0, _experienceData->GetXpForNextLevel(a) / 2);

    // The ceiling of each attribute roll. A Common at level 10 has 12 * 0.25 * 0.5 = 1.5, so each
    // attribute ends up at 0, 1 or 2.
    const float m = float(a + 2) * rule.AttributeFactor * 0.5f;
    d.ChopPowerLevel = RoundToInt(random.Range(0.0f, m));
    d.ChopSpeedLevel = RoundToInt(random.Range(0.0f, m));
    d.MoveSpeedNormalLevel = RoundToInt(random.Range(0.0f, m));
    d.MoveSpeedCarryLevel = RoundToInt(random.Range(0.0f, m));
    const int s = d.ChopPowerLevel + d.ChopSpeedLevel + d.MoveSpeedNormalLevel + d.MoveSpeedCarryLevel;
    const int gained = _experienceData->GetAttributePointsGainedPerLevel(a);
    // Each attribute level already rolled costs three points of the budget. With p = 5 and gained
    // = 5 the budget is 5 + 4 = 9: a sum of 2 leaves 3 points, while a sum of 4 would leave -3 and
    // is held at 0.
    d.UnassignedAttributePoints = std::max(0, p + (gained + 3) / 2 - 3 * s);

    // A candidate never starts above its rarity's maximum (a load would have to repair it).
    const int maxLevel = _experienceData->GetMaxLevel(rarity);
    // Only the level is cut. The price, experience, attributes and points above were worked out
    // from the uncut a.
    d.Level = maxLevel >= 1 ? std::min(a, maxLevel) : a;
    d.VisualsId = look.Id;
    d.Rarity = rarity;
    return std::make_shared<Lumberjack>(d);
}

// Does nothing if an exclusive worker is already owned in either list, so repeated calls, as on
// loading, add no second one. The new worker's Id is copied back into the PremiumLumberjack
// record.
void LumberjacksModel::AddPremiumLumberjack() {
    for (const LumberjackPtr& w : ActiveLumberjacks)
        if (w->Premium) return;
    for (const LumberjackPtr& w : InactiveLumberjacks)
        if (w->Premium) return;
    if (long(ActiveLumberjacks.size()) < long(MaxActiveLumberjacks())) {
        LumberjackPtr w = AddActiveLumberjack(PremiumLumberjack);
        PremiumLumberjack.Id = w->Id();
        // Sent from here because AddActiveLumberjack reports only the list change.
        _activated.OnNext(w);
    } else {
        PremiumLumberjack.Id = AddInactiveLumberjack(PremiumLumberjack)->Id();
    }
}

// Needs both enough experience and enough currency for the next level. The pointers are used
// unchecked, so it is reached only through UpdateLevelUpReadyFlags, which tests them.
bool LumberjacksModel::IsReady(Lumberjack& worker) const {
    const int level = worker.Level.Value();
    return worker.Experience.Value() >= _experienceData->GetXpForNextLevel(level) &&
           _normalCurrency->Amount.Value() >= _experienceData->GetPriceForNextLevel(level);
}

bool LumberjacksModel::AnyReady(const LumberjackList& workers) const {
    for (const LumberjackPtr& w : workers)
        if (IsReady(*w)) return true;
    return false;
}

// The flags are a snapshot: the list operations here do not refresh them, so call this after
// workers, experience or currency change. With wiring missing, both keep their old values.
void LumberjacksModel::UpdateLevelUpReadyFlags() {
    if (!_experienceData || !_normalCurrency) {
        Engine::Log::Error("This should not happen");
        return;
    }
    AnyLevelUpActiveAvailable.SetValue(AnyReady(ActiveLumberjacks));
    AnyLevelUpInactiveAvailable.SetValue(AnyReady(InactiveLumberjacks));
}

void LumberjacksModel::WriteStringValue(std::string& out) {
    // The record's text, each worker's part kept by the worker until one of its values changes.
    out.clear();
    // The object is written by hand so that each worker's cached text can be inserted as it is.
    // The key names have to match those SetStringValue looks up.
    Engine::JsonWriter w(out);
    w.BeginObject();
    w.Key("LastShopUpdateTimestamp");
    Engine::WriteValue(w, LastShopUpdateTimestamp.Value());
    w.Key("PremiumWorkerPurchased");
    Engine::WriteValue(w, PremiumWorkerPurchased.Value());
    auto list = [&w](const char* name, LumberjackList& workers) {
        w.Key(name);
        w.BeginArray();
        for (const LumberjackPtr& worker : workers) w.Raw(worker->SaveJson());
        w.EndArray();
    };
    list("ActiveLumberjacks", ActiveLumberjacks);
    list("InactiveLumberjacks", InactiveLumberjacks);
    list("HireableLumberjacks", HireableLumberjacks);
    w.EndObject();
}

// Works in two stages: everything is read and checked into a local record, and only then are the
// live lists replaced. The errors thrown for an unusable root come in the first stage, so the
// current workforce survives them.
void LumberjacksModel::SetStringValue(const std::string& value) {
    // Record by record: one bad worker must not cost the others.
    Engine::Json root = Engine::ParseJson(value);
    if (!root.is_object()) throw Engine::JsonError("Workforce save - not an object");
    // The workforce always writes all its members: none at all is a lost record, not an empty crew.
    if (!JsonHasAnyField(root, static_cast<const LumberjacksModelData*>(nullptr)))
        throw Engine::JsonError("Workforce save - none of its members");
    LumberjacksModelData data;
    bool repaired = false;
    // Besides logging, this marks the load as repaired, which leads to NoteRepaired once all the
    // lists are read.
    auto warn = [&](const std::string& what) {
        Engine::Log::Warning("Workforce save - {}", what);
        repaired = true;
    };
    auto field = [&](const char* name, auto& out) {
        auto it = root.find(name);
        // A missing or null member silently keeps its default; only one that is present but
        // unreadable counts as a repair.
        if (it == root.end() || it->is_null()) return;
        try {
            Engine::JsonDetail::ReadField(*it, out, name);
        } catch (const std::exception& e) {
            warn(fmt::format("{} cannot be read ({}); left at its default", name, e.what()));
        }
    };
    field("LastShopUpdateTimestamp", data.LastShopUpdateTimestamp);
    field("PremiumWorkerPurchased", data.PremiumWorkerPurchased);

    // Shared by both owned lists, so a worker listed as active and again as inactive is kept once,
    // in the active list, which is read first.
    std::set<int> ids;
    bool premiumSeen = false;
    auto list = [&](const char* name, std::vector<LumberjackData>& out, bool owned) {
        auto it = root.find(name);
        if (it == root.end() || it->is_null()) return;
        if (!it->is_array()) {
            warn(fmt::format("{} is not a list; dropped", name));
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Engine::Json& element = (*it)[i];
            // Names the record in the log, for example ActiveLumberjacks[2] "Bob". The name is
            // added only if it can be read as a string, since the record may be the broken one.
            std::string who = fmt::format("{}[{}]", name, i);
            if (element.is_object()) {
                auto n = element.find("Name");
                if (n != element.end() && n->is_string()) who += fmt::format(" \"{}\"", n->get<std::string>());
            }
            LumberjackData r;
            std::string why;
            std::vector<std::string> repairs;
            try {
                element.get_to(r);
                why = CheckRecord(r, _experienceData, repairs);
            } catch (const std::exception& e) {
                why = e.what();
            }
            if (why.empty() && owned) {
                // INT_MAX is refused because the Id counter is later set to Id + 1, which would
                // overflow. Candidates for hire skip these tests, as they have no Id of their own
                // yet.
                if (r.Id < 1 || r.Id == INT_MAX)
                    why = fmt::format("id {} (expected 1 or more)", r.Id);
                else if (ids.count(r.Id))
                    why = fmt::format("id {} is owned twice", r.Id);
                else if (r.Premium && premiumSeen)
                    why = "a second exclusive worker";
            }
            if (!why.empty()) {
                warn(fmt::format("dropped {}: {}", who, why));
                continue;
            }
            // Reported only for a record that is kept; a dropped one gets the single line with its
            // reason.
            for (const std::string& repair : repairs) warn(fmt::format("repaired {}: {}", who, repair));
            if (owned) {
                // Noted only after acceptance, so a dropped record does not block a later good one
                // with the same Id.
                ids.insert(r.Id);
                premiumSeen = premiumSeen || r.Premium;
            }
            out.push_back(std::move(r));
        }
    };
    list("ActiveLumberjacks", data.ActiveLumberjacks, true);
    list("InactiveLumberjacks", data.InactiveLumberjacks, true);
    list("HireableLumberjacks", data.HireableLumberjacks, false);
    if (repaired) NoteRepaired();

    // The live state changes from here on. The lists are filled without list events and before the
    // two properties are set, so subscribers to those properties find the new workers in place.
    ClearLists();
    for (const LumberjackData& r : data.ActiveLumberjacks) {
        // Keeps the counter above the Ids in use: after loading Ids 3 and 7 it is at least 8. This
        // has to be done before AddPremiumLumberjack below takes an Id.
        _lastId = std::max(_lastId, r.Id + 1);
        ActiveLumberjacks.push_back(std::make_shared<Lumberjack>(r));
    }
    for (const LumberjackData& r : data.InactiveLumberjacks) {
        _lastId = std::max(_lastId, r.Id + 1);
        InactiveLumberjacks.push_back(std::make_shared<Lumberjack>(r));
    }
    for (const LumberjackData& r : data.HireableLumberjacks) HireableLumberjacks.push_back(std::make_shared<Lumberjack>(r));
    PremiumWorkerPurchased.SetValue(data.PremiumWorkerPurchased);
    LastShopUpdateTimestamp.SetValue(data.LastShopUpdateTimestamp);
    // A save that says the exclusive worker is owned but lacks it gets it back.
    if (PremiumWorkerPurchased.Value()) AddPremiumLumberjack();
}

// The Id counter is left alone, so workers added after a reset do not reuse earlier Ids.
void LumberjacksModel::ResetToDefaultValue() {
    LastShopUpdateTimestamp.SetValue(0);
    PremiumWorkerPurchased.SetValue(false);
    ClearLists();
}

}  // namespace Gameplay::Model
