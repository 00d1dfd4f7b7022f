/*
 * Turns the parsed currency list into Currency assets in two passes. The first reads and checks
 * each entry into a CurrencyEntry, failing at the exact node that is wrong; the second creates and
 * fills the assets, and starts only once the whole list has passed. A bad entry therefore leaves
 * the registry as it was. The returned pointers follow the order of the file.
 */
#include "game/content/CurrenciesContent.h"

#include "engine/core/Color.h"
#include "engine/scene/DataAsset.h"
#include "game/services/Currency.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <unordered_map>

namespace Content {
namespace {

struct CurrencyEntry {
    std::string Asset, Id;
    double StartAmount = 0;
    std::string ActiveToken, InactiveToken;
    Engine::Color TextColor;
};


std::string Token(const ContentNode& node) {
    std::string s = node.String();
    if (s.empty()) node.Fail("a non-empty token");
    return s;
}

// FromHex gives an empty result for text it cannot read, which becomes an error at this node with
// the text quoted.
Engine::Color ReadColor(const ContentNode& node) {
    std::string text = node.String();
    auto color = Engine::Color::FromHex(text);
    if (!color) node.Fail(fmt::format("a colour \"#RRGGBB\" or \"#RRGGBBAA\" (not \"{}\")", text));
    return *color;
}

}  // namespace

std::vector<Services::Currency*> LoadCurrencies(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"currencies"});
    ContentNode list = root.Field("currencies");
    std::vector<CurrencyEntry> entries;
    // Each map goes from a name already used to the path where it was first seen. emplace leaves
    // an existing entry alone, so the message for a duplicate can point back to the first use.
    std::unordered_map<std::string, std::string> assetPaths, idPaths;
    for (const ContentNode& node : list.Items()) {
        node.AllowOnly({"asset", "id", "startAmount", "activeToken", "inactiveToken", "textColor"});
        CurrencyEntry e;
        ContentNode assetNode = node.Field("asset");
        e.Asset = assetNode.Id();
        if (auto [it, fresh] = assetPaths.emplace(e.Asset, assetNode.Path()); !fresh)
            assetNode.Fail(fmt::format("an asset name no other currency uses (\"{}\" is also at {})", e.Asset,
                                       it->second));
        // Creating a same-named asset would silently replace the other one.
        if (assets.Find(e.Asset))
            assetNode.Fail(fmt::format("a name that is not the name of another data asset (\"{}\" is)", e.Asset));

        ContentNode idNode = node.Field("id");
        e.Id = idNode.Id();
        if (auto [it, fresh] = idPaths.emplace(e.Id, idNode.Path()); !fresh)
            idNode.Fail(fmt::format("a save key no other currency uses (\"{}\" is also at {})", e.Id, it->second));

        ContentNode startNode = node.Field("startAmount");
        e.StartAmount = startNode.Number();
        // Both ends are allowed, so 0 and MaxBalance itself pass. The upper figure in the message
        // is typed out, so a change of the limit has to touch both places.
        if (e.StartAmount < 0 || e.StartAmount > Services::Currency::MaxBalance)
            startNode.Fail("a number from 0 to 2e307");

        e.ActiveToken = Token(node.Field("activeToken"));
        e.InactiveToken = Token(node.Field("inactiveToken"));
        e.TextColor = ReadColor(node.Field("textColor"));
        entries.push_back(std::move(e));
    }
    if (entries.empty()) list.Fail("at least one currency");

    std::vector<Services::Currency*> out;
    for (CurrencyEntry& e : entries) {
        auto& currency = assets.Create<Services::Currency>(e.Asset);
        currency.Configure(e.Id, e.StartAmount);
        currency.InTextActiveToken = std::move(e.ActiveToken);
        currency.InTextInactiveToken = std::move(e.InactiveToken);
        currency.TextColor = e.TextColor;
        out.push_back(&currency);
    }
    return out;
}

}  // namespace Content
