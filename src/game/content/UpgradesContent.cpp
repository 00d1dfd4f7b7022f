/*
 * Turns the upgrades JSON into registered attribute assets plus the list that holds them, in two
 * phases. LoadUpgrades first resolves the shared assets by name, then has UpgradesReader turn each
 * entry into a plain UpgradeEntry, with ReadTable generating each table once just to check its
 * range. CreateAttribute and the list creation run only after that, so a failed check happens
 * before the first Create. The checks rely on ContentNode::Fail not returning, since the code
 * after it uses the value as good.
 */
#include "game/content/UpgradesContent.h"
#include "game/content/IconsContent.h"

#include "engine/scene/DataAsset.h"
#include "game/content/CompanyContent.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttributeGenerator.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/variables/BoolVariable.h"

#include <fmt/format.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Content {
namespace {

using namespace Services::CompanyAttributes;

constexpr const char* ListAssetName = "CompanyAttributesList";
// Whole-number effects get the lower cap: 1e9 still fits a 32-bit int, whose largest value is
// 2147483647, while 1e12 would not.
constexpr double MaxIntEffect = 1e9;
constexpr double MaxDoubleEffect = 1e12;
constexpr double MaxPrice = 1e9;
constexpr double MaxCompanyLevel = 10000;

// One checked upgrade as plain values, so that entries can be gathered and dropped again without
// touching the registry.
struct UpgradeEntry {
    std::string Name, PersistenceId, DisplayName, Description, Icon, Units;
    bool IsInt = true;
    bool FixedDecimals = false;
    CompanyAttributeGeneratorData Effect, Price, LevelNeeded;
};


std::string NonEmptyString(const ContentNode& node) {
    std::string s = node.String();
    if (s.empty()) node.Fail("a non-empty string");
    return s;
}

// Looks an asset up by the name in the node and by its type. The dereference at the end is valid
// only because Fail leaves the function when nothing was found.
template <typename T>
T& Referenced(const ContentNode& node, const Engine::AssetRegistry& assets, const char* what) {
    const std::string name = node.String();
    T* asset = assets.Find<T>(name);
    if (!asset) node.Fail(fmt::format("the name of a loaded {} (there is no \"{}\")", what, name));
    return *asset;
}

// The table is as long as the max level; the game reads the generated values, so check those.
CompanyAttributeGeneratorData ReadTable(const ContentNode& node, int maxLevel, double min, double max) {
    CompanyAttributeGeneratorData data = ReadGeneratorData(node, false);
    // With a max level of 3, four fixed values are refused, as the fourth would belong to no
    // level.
    if (data.FixedFirstLevels.size() > size_t(maxLevel))
        node.Field("fixedFirstLevels").Fail(fmt::format("at most maxLevel ({}) fixed values", maxLevel));
    // The count has to be set before generating, and it stays in the returned data, so the asset
    // later builds tables of the same length as the one checked here.
    data.Count = maxLevel;
    std::vector<double> table;
    CompanyAttributeGenerator::GenerateData(data, table);
    // The range test is written as a negation so that NaN fails too: any comparison with NaN is
    // false. The entry number in the message counts from 0.
    for (size_t i = 0; i < table.size(); ++i)
        if (!(table[i] >= min && table[i] <= max))
            node.Fail(fmt::format("a generator whose entries lie from {} to {} (entry {} is {})", min, max, i, table[i]));
    return data;
}

// Reads and checks the entries of one load. Names and keys pile up across ReadUpgrade calls, so
// all entries must go through the same reader for duplicates to be noticed.
class UpgradesReader {
public:
    explicit UpgradesReader(Engine::AssetRegistry& assets) : _assets(assets) {
        // Save keys already taken by other assets: a clash would overwrite their saved state.
        for (auto* saved : assets.FindAll<::Variables::Source::Persistance::PersistableDataAsset>())
            _takenKeys.insert(saved->GetKey());
    }

    std::vector<UpgradeEntry> Read(const ContentNode& root) {
        ContentNode upgrades = root.Field("upgrades");
        std::vector<UpgradeEntry> entries;
        for (const ContentNode& u : upgrades.Items()) entries.push_back(ReadUpgrade(u));
        if (entries.empty()) upgrades.Fail("at least one upgrade");
        return entries;
    }

private:
    // Fields are checked one after another, so the first bad one is what gets reported.
    UpgradeEntry ReadUpgrade(const ContentNode& node) {
        node.AllowOnly({"name", "persistenceId", "displayName", "description", "icon", "units", "kind",
                         "fixedDecimals", "maxLevel", "effect", "price", "levelNeeded"});
        UpgradeEntry e;
        ContentNode nameNode = node.Field("name");
        e.Name = nameNode.Id();
        // emplace keeps the earlier element on a clash, so it->second is the path where the name
        // was first used.
        if (auto [it, fresh] = _names.emplace(e.Name, nameNode.Path()); !fresh)
            nameNode.Fail(fmt::format("a name no other upgrade has (\"{}\" is also at {})", e.Name, it->second));
        // The list's own name is refused here because the list is created last, when the upgrades
        // already exist.
        if (e.Name == ListAssetName || _assets.Find(e.Name))
            nameNode.Fail(fmt::format("a name no other data asset has (\"{}\" exists)", e.Name));

        ContentNode keyNode = node.Field("persistenceId");
        e.PersistenceId = keyNode.Id();
        if (auto [it, fresh] = _keys.emplace(e.PersistenceId, keyNode.Path()); !fresh)
            keyNode.Fail(fmt::format("a persistence id no other upgrade has (\"{}\" is also at {})", e.PersistenceId,
                                     it->second));
        if (_takenKeys.count(e.PersistenceId))
            keyNode.Fail(fmt::format("a persistence id no other saved asset uses (\"{}\" is used)", e.PersistenceId));

        e.DisplayName = NonEmptyString(node.Field("displayName"));
        e.Description = node.String("description");
        e.Icon = IconId(node.Field("icon"), _assets);
        e.Units = node.String("units");

        ContentNode kindNode = node.Field("kind");
        const std::string kind = kindNode.String();
        if (kind != "int" && kind != "double") kindNode.Fail(fmt::format("\"int\" or \"double\" (not \"{}\")", kind));
        e.IsInt = kind == "int";
        e.FixedDecimals = node.BoolOr("fixedDecimals", false);
        // The flag defaults to false, so it can be true only if the member is present, and looking
        // the field up again for the error will find it.
        if (e.IsInt && e.FixedDecimals) node.Field("fixedDecimals").Fail("false for an \"int\" upgrade");

        ContentNode maxNode = node.Field("maxLevel");
        const int maxLevel = maxNode.Int();
        // Must come before the tables are read: it bounds how many entries they generate and keeps
        // the cast to size_t in ReadTable from seeing a negative number.
        if (maxLevel < 1 || maxLevel > MaxGeneratedEntries)
            maxNode.Fail(fmt::format("a max level from 1 to {}", MaxGeneratedEntries));

        e.Effect = ReadTable(node.Field("effect"), maxLevel, 0, e.IsInt ? MaxIntEffect : MaxDoubleEffect);
        e.Price = ReadTable(node.Field("price"), maxLevel, 0, MaxPrice);
        e.LevelNeeded = ReadTable(node.Field("levelNeeded"), maxLevel, 1, MaxCompanyLevel);
        return e;
    }

    Engine::AssetRegistry& _assets;
    std::set<std::string> _takenKeys;
    // Each maps a name or key to the path of the entry that took it, for the error messages.
    std::map<std::string, std::string> _names, _keys;
};

template <typename A>
A& CreateAttribute(Engine::AssetRegistry& assets, const UpgradeEntry& e) {
    A& a = assets.Create<A>(e.Name);
    a.SetPersistenceId(e.PersistenceId);
    a.Name = e.DisplayName;
    a.Description = e.Description;
    a.Icon = e.Icon;
    a.Units = e.Units;
    // The order here is level, price, effect, the reverse of UpgradeEntry's members. All three
    // have the same type, so a swap would still compile.
    a.SetGeneratorData(e.LevelNeeded, e.Price, e.Effect);
    // The Generate calls take no arguments and work from the data just set, so they must follow
    // SetGeneratorData. The tables ReadTable made were discarded after checking.
    a.GenerateCompanyLevelNeeded();
    a.GeneratePrices();
    a.GenerateEffects();
    return a;
}

}  // namespace

CompanyAttributesList& LoadUpgrades(const ContentNode& root, Engine::AssetRegistry& assets) {
    // Check everything first, so broken content leaves the registry untouched.
    root.AllowOnly({"coins", "companyModel", "wasOpened", "upgrades"});
    if (assets.Find(ListAssetName))
        root.Fail(fmt::format("to be the only upgrades list (an asset \"{}\" exists already)", ListAssetName));
    auto& coins = Referenced<Services::Currency>(root.Field("coins"), assets, "currency");
    auto& company = Referenced<Gameplay::Model::CompanyModel>(root.Field("companyModel"), assets, "company model");
    auto& wasOpened = Referenced<Korvel::Variables::BoolVariable>(root.Field("wasOpened"), assets, "bool variable");
    // The reader lives only for this statement; the entries it returns own their strings and need
    // nothing from it afterwards.
    std::vector<UpgradeEntry> entries = UpgradesReader(assets).Read(root);

    std::vector<CompanyAttribute<>*> all;
    // Attributes are created and collected in file order, which is the order the list receives.
    for (const UpgradeEntry& e : entries) {
        if (e.IsInt) {
            all.push_back(&CreateAttribute<IntCompanyAttribute>(assets, e));
        } else {
            auto& a = CreateAttribute<DoubleCompanyAttribute>(assets, e);
            a.FixedDecimals = e.FixedDecimals;
            all.push_back(&a);
        }
    }
    auto& list = assets.Create<CompanyAttributesList>(ListAssetName);
    list.Configure(&wasOpened, std::move(all), &coins, &company);
    return list;
}

}  // namespace Content
