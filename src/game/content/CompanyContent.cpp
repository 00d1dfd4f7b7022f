/*
 * Builds the company asset from content, trying out its tables before the asset exists. Each of
 * the four generator records is read, run through the generator as a trial, and its entries are
 * compared with the limits of that table. Once the event, the price and all four tables have
 * passed, the asset is created, given the records and told to generate its own tables. The reader
 * for a single generator record is also open to other loaders, which can forbid the count member.
 */
#include "game/content/CompanyContent.h"

#include "engine/scene/DataAsset.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/companyattributes/CompanyAttributeGenerator.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace Content {
namespace {

using Services::CompanyAttributes::CompanyAttributeGenerator;
using Services::CompanyAttributes::CompanyAttributeGeneratorData;

constexpr const char* CompanyAssetName = "CompanyModel";
constexpr double MaxAmount = 1e12;
constexpr double MaxXp = 1e9;


// Converting a double outside float's range is undefined behaviour, so the size is checked before
// the cast. Within the range, digits beyond float's precision are rounded away.
float ReadFloat(const ContentNode& node) {
    double d = node.Number();
    if (std::abs(d) > double(std::numeric_limits<float>::max())) node.Fail("a number in the float range");
    return float(d);
}

// Generates the table as the game will and checks every entry lies in [min, max].
std::vector<double> CheckedTable(const ContentNode& node, const CompanyAttributeGeneratorData& data, double min,
                                 double max) {
    std::vector<double> table;
    CompanyAttributeGenerator::GenerateData(data, table);
    if (table.empty()) node.Fail("a generator that makes at least one entry");
    // The test is a negated "in range" so that a NaN entry fails too: comparisons with NaN are
    // false, and "below min or above max" would let it through.
    for (size_t i = 0; i < table.size(); ++i)
        if (!(table[i] >= min && table[i] <= max))
            node.Fail(fmt::format("a generator whose entries lie from {} to {} (entry {} is {})", min, max, i, table[i]));
    return table;
}

}  // namespace

// Throws at the first bad member. The cap of MaxGeneratedEntries applies to the number of fixed
// values as well as to count. When count is left out or null, data.Count keeps the default it was
// constructed with.
CompanyAttributeGeneratorData ReadGeneratorData(const ContentNode& node, bool allowCount) {
    if (allowCount)
        node.AllowOnly({"fixedFirstLevels", "base", "perLevelLinear", "perLevelGeometric", "count"});
    else
        node.AllowOnly({"fixedFirstLevels", "base", "perLevelLinear", "perLevelGeometric"});
    CompanyAttributeGeneratorData data;
    ContentNode fixed = node.Field("fixedFirstLevels");
    std::vector<ContentNode> items = fixed.Items();
    if (items.size() > size_t(MaxGeneratedEntries))
        fixed.Fail(fmt::format("at most {} fixed values", MaxGeneratedEntries));
    for (const ContentNode& item : items) data.FixedFirstLevels.push_back(ReadFloat(item));
    data.Base = ReadFloat(node.Field("base"));
    data.PerLevelLinear = ReadFloat(node.Field("perLevelLinear"));
    data.PerLevelGeometric = ReadFloat(node.Field("perLevelGeometric"));
    if (allowCount) {
        if (auto count = node.Optional("count")) {
            data.Count = count->Int();
            if (data.Count < 1 || data.Count > MaxGeneratedEntries)
                count->Fail(fmt::format("a count from 1 to {}", MaxGeneratedEntries));
        }
    }
    return data;
}

Gameplay::Model::CompanyModel& LoadCompany(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"levelUpEvent", "statResetPrice", "xpPerLevel", "rewardsPerLevelNormal",
                     "rewardsPerLevelPremium", "rewardsPerLevelAd"});
    // Check everything first, so broken content leaves the registry untouched.
    if (assets.Find(CompanyAssetName))
        root.Fail(fmt::format("to be the only company (an asset \"{}\" exists already)", CompanyAssetName));

    // The event has to be loaded before the company. The lookup is by type as well as by name, so
    // the name of a plain event is refused.
    ContentNode eventNode = root.Field("levelUpEvent");
    const std::string eventName = eventNode.String();
    auto* levelUpEvent = assets.Find<Game::Src::Analytics::StackedAnalyticsEvent>(eventName);
    if (!levelUpEvent)
        eventNode.Fail(fmt::format("the name of a loaded stacked analytics event (there is no \"{}\")", eventName));

    ContentNode priceNode = root.Field("statResetPrice");
    const int statResetPrice = priceNode.Int();
    if (statResetPrice < 0 || statResetPrice > 1000000) priceNode.Fail("a price from 0 to 1000000");

    struct Table {
        const char* Member;
        double Min, Max;
        CompanyAttributeGeneratorData Data;
    };
    // The order of the rows matters, because Configure below takes them by index. An XP entry must
    // be at least 1, while a reward may be 0.
    Table tables[] = {{"xpPerLevel", 1, MaxXp, {}},
                      {"rewardsPerLevelNormal", 0, MaxAmount, {}},
                      {"rewardsPerLevelPremium", 0, MaxAmount, {}},
                      {"rewardsPerLevelAd", 0, MaxAmount, {}}};
    for (Table& t : tables) {
        ContentNode node = root.Field(t.Member);
        t.Data = ReadGeneratorData(node, true);
        CheckedTable(node, t.Data, t.Min, t.Max);
    }

    auto& company = assets.Create<Gameplay::Model::CompanyModel>(CompanyAssetName);
    // Configure must come before the four Generate calls: they take no arguments and depend on the
    // records the asset has been given.
    company.Configure(tables[0].Data, tables[1].Data, tables[2].Data, tables[3].Data, statResetPrice, levelUpEvent);
    company.GenerateXpPerLevelData();
    company.GeneratePerLevelNormalRewards();
    company.GeneratePerLevelPremiumRewards();
    company.GeneratePerLevelAdRewards();
    return company;
}

}  // namespace Content
