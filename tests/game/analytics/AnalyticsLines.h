/*
 * Reads the tracker's output file back into structs so that tests can compare events by sink, name
 * and parameters.
 */
#pragma once
#include "engine/core/Json.h"
#include "game/analytics/AnalyticsParameters.h"
#include "game/analytics/AnalyticsTracker.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Testing {

// One line of analytics.jsonl.
struct AnalyticsLine {
    std::string Sink, Event;
    Services::Analytics::AnalyticsParameters Params;
};

// An empty sink name keeps the lines of all sinks. If the file does not exist, the stream fails to
// open, the loop never runs and the result is empty, which tests use to show that nothing was
// sent.
inline std::vector<AnalyticsLine> ReadAnalytics(const std::filesystem::path& folder, const std::string& sink = {}) {
    std::vector<AnalyticsLine> out;
    std::ifstream in(folder / Services::Analytics::AnalyticsTracker::FileName);
    for (std::string text; std::getline(in, text);) {
        Engine::Json j = Engine::ParseJson(text);
        AnalyticsLine line{j.at("sink").get<std::string>(), j.at("event").get<std::string>(), {}};
        for (const auto& [k, v] : j.at("params").items()) line.Params[k] = v.get<std::string>();
        // Throws instead of skipping, so a malformed line fails the test that reads it.
        if (!j.at("utc").is_number_integer()) throw std::runtime_error("utc is not whole seconds");
        if (sink.empty() || line.Sink == sink) out.push_back(std::move(line));
    }
    return out;
}

inline std::vector<std::string> EventNames(const std::vector<AnalyticsLine>& lines) {
    std::vector<std::string> names;
    for (const auto& l : lines) names.push_back(l.Event);
    return names;
}

}  // namespace Testing
