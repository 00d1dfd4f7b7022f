/*
 * Loads the worker experience table and four worker attributes into data assets. ReadExperience
 * and ReadAttribute turn the content into plain entries, using the shared range and table helpers,
 * and LoadWorkerTables then checks that the asset names are free before it creates and fills the
 * assets. Keeping those stages in this order means a bad value or taken name is reported before
 * the registry changes. The returned WorkerTables holds pointers to the new assets.
 */
#include "game/content/WorkersContent.h"

#include "engine/scene/DataAsset.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Content {
namespace {

constexpr int MaxMaxLevel = 10000;
constexpr double MaxPrice = 1e12;
constexpr double MaxEffect = 1000;
constexpr int MaxPointPrice = 1000000;


// With lowIncluded false the lower bound itself is refused: for a range of 0 to 1000, 0 fails and
// 0.001 passes.
double NumberIn(const ContentNode& node, double low, double high, bool lowIncluded = true) {
    double d = node.Number();
    if (d > high || d < low || (!lowIncluded && d == low))
        node.Fail(fmt::format("a number {} {} to {}", lowIncluded ? "from" : "above", low, high));
    return d;
}

int IntIn(const ContentNode& node, int low, int high) {
    int v = node.Int();
    if (v < low || v > high) node.Fail(fmt::format("an integer from {} to {}", low, high));
    return v;
}

// A table that must not fall from one entry to the next.
template <typename T, typename Read>
std::vector<T> RisingTable(const ContentNode& node, Read read) {
    std::vector<T> out;
    for (const ContentNode& item : node.Items()) {
        T v = read(item);
        // Only a fall is refused, so equal neighbours are fine: 60, 90, 90 passes, while 60, 50
        // fails at the 50.
        if (!out.empty() && v < out.back())
            item.Fail(fmt::format("a value no smaller than the one before ({})", out.back()));
        out.push_back(v);
    }
    if (out.empty()) node.Fail("at least one entry");
    return out;
}

// Checked experience values waiting to be moved into the asset. MaxLevels follows the order of
// Rarities in ReadExperience.
struct ExperienceEntry {
    float Chop = 0, Truncate = 0, Carry = 0;
    int MaxLevels[5] = {};
    std::vector<int> Xp;
    std::vector<double> Prices;
};

struct AttributeEntry {
    std::string Units;
    float Base = 0, PerLevel = 0;
    std::vector<int> Prices;
};

// Reads the multipliers, the maximum level of each rarity and both level tables, then checks the
// table lengths against the highest maximum.
ExperienceEntry ReadExperience(const ContentNode& node) {
    node.AllowOnly({"xpPerChopFinishedMultiplier", "xpPerTruncateFinishedMultiplier", "xpPerCarryFinishedMultiplier",
                     "maxLevel", "experiencePerLevel", "pricesOfLevelUp"});
    ExperienceEntry e;
    e.Chop = float(NumberIn(node.Field("xpPerChopFinishedMultiplier"), 0, 100));
    e.Truncate = float(NumberIn(node.Field("xpPerTruncateFinishedMultiplier"), 0, 100));
    e.Carry = float(NumberIn(node.Field("xpPerCarryFinishedMultiplier"), 0, 100));

    ContentNode maxNode = node.Field("maxLevel");
    // The order matters: LoadWorkerTables copies MaxLevels[0] to the common limit, [1] to the
    // uncommon one and so on up to [4].
    static constexpr const char* Rarities[5] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
    maxNode.AllowOnly({Rarities[0], Rarities[1], Rarities[2], Rarities[3], Rarities[4]});
    int highest = 0;
    for (int i = 0; i < 5; ++i) {
        e.MaxLevels[i] = IntIn(maxNode.Field(Rarities[i]), 1, MaxMaxLevel);
        // Each maximum is at least 1, so highest is too once the loop ends, and subtracting 1 for
        // the needed size can't go below zero.
        highest = std::max(highest, e.MaxLevels[i]);
    }

    ContentNode xpNode = node.Field("experiencePerLevel");
    e.Xp = RisingTable<int>(xpNode, [](const ContentNode& n) { return IntIn(n, 1, 2147483647); });
    ContentNode pricesNode = node.Field("pricesOfLevelUp");
    e.Prices = RisingTable<double>(pricesNode, [](const ContentNode& n) { return NumberIn(n, 0, MaxPrice); });

    // Every level a worker may still leave needs a defined step; past the table nobody levels.
    size_t needed = size_t(highest - 1);
    // With maximums 40, 100, 200, 400 and 600, needed is 599, one step for each level from 1 to
    // 599. Longer tables are accepted. With a highest level of 1 nothing is needed here, yet
    // RisingTable still asks for one entry.
    for (auto [table, size] : {std::pair{&xpNode, e.Xp.size()}, std::pair{&pricesNode, e.Prices.size()}})
        if (size < needed)
            table->Fail(fmt::format("at least {} entries, one per level below the highest maximum level {} (it has {})",
                                    needed, highest, size));
    return e;
}

AttributeEntry ReadAttribute(const ContentNode& node) {
    node.AllowOnly({"units", "effectBase", "effectPerLevel", "pointPrices"});
    AttributeEntry a;
    ContentNode unitsNode = node.Field("units");
    a.Units = unitsNode.String();
    // Units land in rich text; markup or control characters would break the stats line.
    if (a.Units.size() > 16 || std::any_of(a.Units.begin(), a.Units.end(), [](unsigned char c) {
            // Taking the character as unsigned matters for UTF-8 text: where char is signed, bytes
            // from 0x80 up would be negative and count as control characters.
            return c < 0x20 || c == 0x7f || c == '<' || c == '>';
        }))
        unitsNode.Fail("a short unit text without '<', '>' or control characters");
    // The final false excludes 0, so the base effect must be positive; the step per level below
    // may be 0.
    a.Base = float(NumberIn(node.Field("effectBase"), 0, MaxEffect, false));
    a.PerLevel = float(NumberIn(node.Field("effectPerLevel"), 0, MaxEffect));
    a.Prices = RisingTable<int>(node.Field("pointPrices"), [](const ContentNode& n) {
        return IntIn(n, 1, MaxPointPrice);
    });
    return a;
}

}  // namespace

// Reads and checks both sections, then creates one experience asset and four attribute assets and
// returns pointers to them.
WorkerTables LoadWorkerTables(const ContentNode& root, Engine::AssetRegistry& assets) {
    using T = WorkerTables;
    // AttributeKeys, AttributeNames, attributes and slots are matched by index: 2 is the
    // "walkSpeed" member, WalkSpeedName and out.WalkSpeed. Reordering one array means reordering
    // the others.
    static constexpr const char* AttributeKeys[4] = {"chopPower", "chopSpeed", "walkSpeed", "carrySpeed"};
    static constexpr const char* AttributeNames[4] = {T::ChopPowerName, T::ChopSpeedName, T::WalkSpeedName,
                                                      T::CarrySpeedName};

    root.AllowOnly({"experience", "attributes"});
    ExperienceEntry experience = ReadExperience(root.Field("experience"));
    ContentNode attributesNode = root.Field("attributes");
    attributesNode.AllowOnly({AttributeKeys[0], AttributeKeys[1], AttributeKeys[2], AttributeKeys[3]});
    AttributeEntry attributes[4];
    for (int i = 0; i < 4; ++i) attributes[i] = ReadAttribute(attributesNode.Field(AttributeKeys[i]));

    // The registry refuses a taken name; say so in content terms before creating anything.
    for (const char* name : {T::ExperienceName, AttributeNames[0], AttributeNames[1], AttributeNames[2],
                             AttributeNames[3]})
        if (assets.Find(name)) root.Fail(fmt::format("that no other content makes a data asset named \"{}\"", name));

    // From here on the content is no longer read, so the entries above are the only source for the
    // assets.
    WorkerTables out;
    auto& xp = assets.Create<Data::ExperienceData>(T::ExperienceName);
    xp.XpPerChopFinishedMultiplier = experience.Chop;
    xp.XpPerTruncateFinishedMultiplier = experience.Truncate;
    xp.XpPerCarryFinishedMultiplier = experience.Carry;
    xp.MaxLevelCommon = experience.MaxLevels[0];
    xp.MaxLevelUncommon = experience.MaxLevels[1];
    xp.MaxLevelRare = experience.MaxLevels[2];
    xp.MaxLevelEpic = experience.MaxLevels[3];
    xp.MaxLevelLegendary = experience.MaxLevels[4];
    // The tables are moved out, so experience.Xp and experience.Prices must not be used after
    // these two calls.
    xp.SetExperiencePerLevel(std::move(experience.Xp));
    xp.SetPricesOfLevelUp(std::move(experience.Prices));
    out.Experience = &xp;

    // Holds the addresses of the members of out, so the loop can store each new asset in its own
    // field by index.
    Data::AttributeData** slots[4] = {&out.ChopPower, &out.ChopSpeed, &out.WalkSpeed, &out.CarrySpeed};
    for (int i = 0; i < 4; ++i) {
        auto& a = assets.Create<Data::AttributeData>(AttributeNames[i]);
        a.Units = attributes[i].Units;
        a.EffectBase = attributes[i].Base;
        a.EffectPerLevel = attributes[i].PerLevel;
        a.SetAttributePointPrices(std::move(attributes[i].Prices));
        *slots[i] = &a;
    }
    return out;
}

}  // namespace Content
