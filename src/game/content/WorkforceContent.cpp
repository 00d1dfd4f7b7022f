/*
 * Builds the single workforce model asset from the content. LoadWorkforce checks that the asset
 * name and save key are free, resolves the assets the model depends on, and reads the starting and
 * exclusive workers through ReadWorker. The looks list is resolved before the workers because each
 * one's look id is checked against it. The model is created and configured only when all of that
 * has passed, so the currency, upgrades, experience table and looks must be loaded beforehand.
 */
#include "game/content/WorkforceContent.h"

#include "engine/scene/DataAsset.h"
#include "game/content/RarityContent.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

namespace Content {
namespace {

using Gameplay::Model::LumberjackData;
using Gameplay::Model::LumberjackRarity;
using Gameplay::Systems::Jobs::JobType;

constexpr const char* ModelAssetName = "LumberjacksModel";
constexpr size_t MaxNameLength = 24;
// One week, 604800 seconds.
constexpr int MaxRefreshSeconds = 7 * 24 * 3600;


// Looks up an asset of type T by the name in the node. what is the wording for the error message;
// Fail must not return, as the pointer is dereferenced right after.
template <typename T>
T& Referenced(const ContentNode& node, const Engine::AssetRegistry& assets, const char* what) {
    const std::string name = node.String();
    T* asset = assets.Find<T>(name);
    if (!asset) node.Fail(fmt::format("the name of a loaded {} (there is no \"{}\")", what, name));
    return *asset;
}

int IntIn(const ContentNode& node, int min, int max) {
    const int v = node.Int();
    if (v < min || v > max) node.Fail(fmt::format("a whole number from {} to {}", min, max));
    return v;
}

// Returns the fallback when the member is absent. The fallback itself is not checked against the
// range, so callers must pass one that fits.
int OptionalIntIn(const ContentNode& node, const char* name, int fallback, int min, int max) {
    auto field = node.Optional(name);
    return field ? IntIn(*field, min, max) : fallback;
}

float OptionalNumberIn(const ContentNode& node, const char* name, float fallback, double min, double max) {
    auto field = node.Optional(name);
    if (!field) return fallback;
    const double v = field->Number();
    if (v < min || v > max) field->Fail(fmt::format("a number from {} to {}", min, max));
    return float(v);
}

std::string ReadName(const ContentNode& node) {
    std::string name = node.String();
    // Shown inside rich text; markup in a name would restyle the line.
    const bool clean = std::none_of(name.begin(), name.end(), [](unsigned char c) {
        // The unsigned parameter keeps UTF-8 bytes from 0x80 up from comparing as negative and
        // being taken for control characters where char is signed.
        return c < 0x20 || c == 0x7f || c == '<' || c == '>';
    });
    if (name.empty() || name.size() > MaxNameLength || !clean)
        node.Fail("a name of 1 to 24 characters without '<', '>' or control characters");
    return name;
}

// Accepts either the string "All" or an array of job names and combines the names into one JobType
// value.
JobType ReadJobs(const ContentNode& node) {
    static const std::map<std::string, JobType> byName = {{"Chop", JobType::Chop},
                                                          {"Truncate", JobType::Truncate},
                                                          {"Carry", JobType::Carry},
                                                          {"Command", JobType::Command}};
    // The raw JSON type is examined first because the two accepted forms need different readers.
    if (node.Raw().is_string()) {
        if (node.String() != "All") node.Fail("\"All\" or a list of job names");
        return JobType::All;
    }
    if (!node.Raw().is_array()) node.Fail("\"All\" or a list of job names");
    // Jobs are added to this value with |, so ["Chop", "Carry"] gives Invalid | Chop | Carry, and
    // an empty array returns Invalid unchanged.
    JobType jobs = JobType::Invalid;
    for (const ContentNode& item : node.Items()) {
        auto it = byName.find(item.String());
        if (it == byName.end()) item.Fail("one of Chop, Truncate, Carry, Command");
        jobs = jobs | it->second;
    }
    return jobs;
}

// Searches the five rarity lists for a look with this id, whichever list it is in. Null entries
// are skipped.
bool HasLook(const Data::LumberjackVisualsList& visuals, int id) {
    for (const auto* list : {&visuals.CommonVisuals(), &visuals.UncommonVisuals(), &visuals.RareVisuals(),
                             &visuals.EpicVisuals(), &visuals.SpecialVisuals()})
        for (const Data::LumberjackVisualData* look : *list)
            if (look && look->Id == id) return true;
    return false;
}

// Reads one worker into a plain value without touching the registry. premium is the flag the
// caller expects for this role, not a default for the content.
LumberjackData ReadWorker(const ContentNode& node, const Data::LumberjackVisualsList& visuals, bool premium) {
    node.AllowOnly({"name", "rarity", "level", "visualsId", "experience", "unassignedAttributePoints",
                     "chopPowerLevel", "chopSpeedLevel", "moveSpeedNormalLevel", "moveSpeedCarryLevel",
                     "assignedJobs", "waitFallTreeTime", "selectable", "fireable", "premium", "price"});
    LumberjackData d;
    d.Name = ReadName(node.Field("name"));
    d.Rarity = ReadRarity(node.Field("rarity"));
    d.Level = IntIn(node.Field("level"), 1, 10000);
    ContentNode lookNode = node.Field("visualsId");
    d.VisualsId = lookNode.Int();
    // The id need not belong to the worker's own rarity; a match in any of the lists HasLook
    // searches is enough.
    if (!HasLook(visuals, d.VisualsId)) lookNode.Fail(fmt::format("the id of a loaded look (there is no {})", d.VisualsId));
    // Progress members are optional and start at 0, so a new worker can be described by name,
    // rarity, level and look alone.
    d.Experience = OptionalIntIn(node, "experience", 0, 0, 1000000000);
    d.UnassignedAttributePoints = OptionalIntIn(node, "unassignedAttributePoints", 0, 0, 10000);
    d.ChopPowerLevel = OptionalIntIn(node, "chopPowerLevel", 0, 0, 10000);
    d.ChopSpeedLevel = OptionalIntIn(node, "chopSpeedLevel", 0, 0, 10000);
    d.MoveSpeedNormalLevel = OptionalIntIn(node, "moveSpeedNormalLevel", 0, 0, 10000);
    d.MoveSpeedCarryLevel = OptionalIntIn(node, "moveSpeedCarryLevel", 0, 0, 10000);
    auto jobs = node.Optional("assignedJobs");
    // Leaving the member out means all jobs, which differs from an empty array: that one comes
    // back from ReadJobs as Invalid.
    d.AssignedJobs = jobs ? ReadJobs(*jobs) : JobType::All;
    // The wait defaults to 3 and may be set from 0 to 60.
    d.WaitFallTreeTime = OptionalNumberIn(node, "waitFallTreeTime", 3, 0, 60);
    d.Selectable = node.BoolOr("selectable", true);
    d.Fireable = node.BoolOr("fireable", true);
    d.Premium = node.BoolOr("premium", false);
    // Works in both directions. A missing flag reads as false, so the exclusive worker has to
    // state "premium": true, while the starting worker may omit it or write false.
    if (d.Premium != premium)
        node.Fail(premium ? "\"premium\": true (the model finds the exclusive worker by it)"
                          : "no \"premium\": true (only the exclusive worker has it)");
    d.Price = OptionalNumberIn(node, "price", 0, 0, 1e12);
    return d;
}

}  // namespace

// Validates the whole workforce section, then creates the model and returns a reference to it.
Gameplay::Model::LumberjacksModel& LoadWorkforce(const ContentNode& root, Engine::AssetRegistry& assets) {
    using Gameplay::Model::LumberjacksModel;
    using Services::CompanyAttributes::IntCompanyAttribute;

    // Check everything first, so broken content leaves the registry untouched.
    root.AllowOnly({"companyModel", "coins", "visuals", "experience", "crewSize", "hireListSize",
                     "hireListRefreshSeconds", "startingWorker", "exclusiveWorker"});
    // Checked before creation so that a second workforce is reported in content terms.
    if (assets.Find(ModelAssetName))
        root.Fail(fmt::format("to be the only workforce (an asset \"{}\" exists already)", ModelAssetName));
    // The model saves under a fixed key, so another persistable asset with the same key would
    // share its saved state. The loop names the asset that holds it.
    for (auto* saved : assets.FindAll<Variables::Source::Persistance::PersistableDataAsset>())
        if (saved->GetKey() == LumberjacksModel::SaveKey)
            root.Fail(fmt::format("the save key \"{}\" to be free (asset \"{}\" uses it)", LumberjacksModel::SaveKey,
                                  saved->Name()));

    auto& company = Referenced<Gameplay::Model::CompanyModel>(root.Field("companyModel"), assets, "company model");
    auto& coins = Referenced<Services::Currency>(root.Field("coins"), assets, "currency");
    auto& visuals = Referenced<Data::LumberjackVisualsList>(root.Field("visuals"), assets, "looks list");
    auto& experience = Referenced<Data::ExperienceData>(root.Field("experience"), assets, "experience table");
    // Both sizes must name int upgrades; one that LoadUpgrades created with kind "double" has
    // another asset type and is not what this lookup asks for.
    auto& crewSize = Referenced<IntCompanyAttribute>(root.Field("crewSize"), assets, "int upgrade");
    auto& hireListSize = Referenced<IntCompanyAttribute>(root.Field("hireListSize"), assets, "int upgrade");
    const int refresh = IntIn(root.Field("hireListRefreshSeconds"), 1, MaxRefreshSeconds);
    // The last argument sets which flag is demanded: false for the starting worker, true for the
    // exclusive one.
    LumberjackData starting = ReadWorker(root.Field("startingWorker"), visuals, false);
    LumberjackData exclusive = ReadWorker(root.Field("exclusiveWorker"), visuals, true);

    auto& model = assets.Create<LumberjacksModel>(ModelAssetName);
    // hireListSize goes before crewSize, the reverse of the order they are read in. Both have the
    // same type, so swapping them would still compile.
    model.Configure(&company, &visuals, &experience, &hireListSize, &crewSize, &coins);
    model.HireListRefreshSeconds = refresh;
    // The worker values are moved into the model, so starting and exclusive must not be read after
    // this point.
    model.StartingLumberjack = std::move(starting);
    model.PremiumLumberjack = std::move(exclusive);
    return model;
}

}  // namespace Content
