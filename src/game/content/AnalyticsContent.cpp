/*
 * Turns the analytics content into event assets in two passes. The first reads each entry into a
 * plain record, resolving its gate to a bool variable and checking its thresholds; the second
 * creates and configures the assets from those records. A failed check throws, so the second pass
 * is reached only when the whole list is valid. Bool variables and other saved assets must be
 * loaded earlier, because the gate lookup and the key check search the registry.
 */
#include "game/content/AnalyticsContent.h"

#include "engine/scene/DataAsset.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/PersistableDataAsset.h"

#include <fmt/format.h>

#include <charconv>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Content {
namespace {

struct EventEntry {
    std::string Name, Event, Key, Thresholds;
    bool Stacked = false, SendEveryFire = false;
    Korvel::Variables::BoolVariable* Gate = nullptr;
};


// Cuts the text at each dot and requires every part to be larger than the one before. For "1.5.10"
// the previous value goes 0, 1, 5, 10 and the text passes; "0.3" fails at its first part, since 0
// is not above the starting 0, and "5.5" fails at its second.
void CheckThresholds(const ContentNode& node) {
    const std::string text = node.String();
    const char* expected = "whole numbers from 1 in ascending order, separated by \".\" (like \"1.5.10\")";
    std::string_view rest = text;
    int previous = 0;
    while (true) {
        size_t dot = rest.find('.');
        std::string_view part = rest.substr(0, dot);
        int value = 0;
        // An empty part, as from "1..5", a trailing dot or an empty text, counts as having no
        // digits and fails. A number too large for an int is reported by from_chars in ec.
        bool digitsOnly = !part.empty();
        for (char c : part) digitsOnly = digitsOnly && c >= '0' && c <= '9';
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (!digitsOnly || ec != std::errc() || ptr != part.data() + part.size() || value <= previous)
            node.Fail(expected);
        previous = value;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
}

EventEntry ReadEntry(const ContentNode& node, const Engine::AssetRegistry& assets) {
    EventEntry e;
    ContentNode kind = node.Field("kind");
    std::string kindText = kind.String();
    if (kindText == "stacked")
        e.Stacked = true;
    else if (kindText != "plain")
        kind.Fail(fmt::format("plain or stacked (not \"{}\")", kindText));

    // The allowed members depend on the kind, so a key or thresholds on a plain event is an error
    // and is not silently ignored.
    if (e.Stacked)
        node.AllowOnly({"name", "kind", "event", "gate", "key", "sendEveryFire", "thresholds"});
    else
        node.AllowOnly({"name", "kind", "event", "gate"});

    e.Name = node.Field("name").Id();
    e.Event = node.Field("event").Id();
    ContentNode gate = node.Field("gate");
    std::string gateName = gate.String();
    e.Gate = assets.Find<Korvel::Variables::BoolVariable>(gateName);
    if (!e.Gate) gate.Fail(fmt::format("the name of a bool variable (\"{}\" is none)", gateName));

    if (e.Stacked) {
        e.Key = node.Field("key").Id();
        e.SendEveryFire = node.BoolOr("sendEveryFire", false);
        if (e.SendEveryFire) {
            // Has also counts a member set to null, so in this mode the member must be left out
            // altogether.
            if (node.Has("thresholds")) node.Field("thresholds").Fail("no thresholds: every-fire mode has none");
        } else {
            ContentNode thresholds = node.Field("thresholds");
            CheckThresholds(thresholds);
            e.Thresholds = thresholds.String();
        }
    }
    return e;
}

}  // namespace

void LoadAnalytics(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"events"});
    std::set<std::string> takenKeys;
    for (auto* saved : assets.FindAll<::Variables::Source::Persistance::PersistableDataAsset>())
        takenKeys.insert(saved->GetKey());

    // Check every entry before creating anything, so broken content leaves the registry alone.
    std::set<std::string> names, keys;
    std::vector<EventEntry> entries;
    for (const ContentNode& node : root.Field("events").Items()) {
        EventEntry e = ReadEntry(node, assets);
        // The insert catches a name repeated within this content, and Find catches a clash with an
        // asset that is already registered. The keys below are checked in the same two ways.
        if (!names.insert(e.Name).second || assets.Find(e.Name))
            node.Field("name").Fail(fmt::format("a name no other asset has (\"{}\" is taken)", e.Name));
        if (e.Stacked && (!keys.insert(e.Key).second || takenKeys.count(e.Key)))
            node.Field("key").Fail(fmt::format("a key no other saved asset has (\"{}\" is taken)", e.Key));
        entries.push_back(std::move(e));
    }

    for (const EventEntry& e : entries) {
        if (e.Stacked)
            assets.Create<Game::Src::Analytics::StackedAnalyticsEvent>(e.Name).Configure(e.Key, e.Event, e.Gate,
                                                                                         e.SendEveryFire, e.Thresholds);
        else
            assets.Create<Game::Scripts::Services::Analytics::AnalyticsEvent>(e.Name).Configure(e.Event, e.Gate);
    }
}

}  // namespace Content
