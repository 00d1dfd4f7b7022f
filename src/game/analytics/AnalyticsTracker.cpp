/*
 * Turns an event into JSON lines appended to one file. TrackEvent first writes the "builtin" line
 * with the name and values as given, then, if the build and the service state allow it, a
 * "service" line with the spaces taken out. AppendLine reports file trouble by throwing and
 * TrackEvent catches it, so a failed first line also skips the second.
 */
#include "game/analytics/AnalyticsTracker.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileStore.h"
#include "game/variables/ServicesInit.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Services::Analytics {

namespace {

// Drops the space character alone; tabs and line breaks stay. "Level 3 won" becomes "Level3won".
std::string WithoutSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

// One line, written in one go in append mode, so lines of both sinks never interleave.
void AppendLine(Engine::Runtime& rt, const char* sink, const std::string& eventName,
                const AnalyticsParameters& params) {
    Engine::Json line = Engine::Json::object();
    line["sink"] = sink;
    line["event"] = eventName;
    Engine::Json p = Engine::Json::object();
    for (const auto& [name, value] : params) p[name] = value;
    line["params"] = std::move(p);
    line["utc"] = rt.Clock().NowSeconds();
    std::string text = Engine::DumpJson(line);
    text.push_back('\n');

    const auto path = rt.Files().PathOf(AnalyticsTracker::FileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
    out.write(text.data(), std::streamsize(text.size()));
    // Flushed before the check, because written bytes may still sit in the stream's buffer and a
    // full disk would show up only later.
    out.flush();
    if (!out) throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), std::strerror(errno)));
}

}  // namespace

void AnalyticsTracker::TrackEvent(Engine::Runtime& rt, const std::string& eventName,
                                  const AnalyticsParameters& customData) {
    try {
        AppendLine(rt, "builtin", eventName, customData);

        if (rt.App().IsDevelopmentBuild() || !::Variables::Source::Utils::ServicesInit::Of(rt).IsInitialized) return;
        AnalyticsParameters serviceParams;
        // Parameter names keep their spaces; were they stripped too, "a b" and "ab" would collide
        // in the map.
        for (const auto& [name, value] : customData) serviceParams[name] = WithoutSpaces(value);
        AppendLine(rt, "service", WithoutSpaces(eventName), serviceParams);
    } catch (const std::exception& e) {
        Engine::Log::Error("<color=#ffa500ff>Analytics</color> - Exception in analytics:\n{}", e.what());
    } catch (...) {
        Engine::Log::Error("<color=#ffa500ff>Analytics</color> - Exception in analytics:\n{}", "unknown error");
    }
}

}  // namespace Services::Analytics
