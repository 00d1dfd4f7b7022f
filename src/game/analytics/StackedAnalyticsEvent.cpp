/*
 * Counts occurrences and reports milestones. MarkEvent and SetEventsCount change the count, then
 * CheckAndSend sends the milestones now due and ends with the "_0" event, the only one to carry
 * the caller's parameters. OnEnable parses the thresholds, so Configure has to run before it. The
 * count and the send marker live together in _data, which is saved and restored as JSON.
 */
#include "game/analytics/StackedAnalyticsEvent.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/Variable.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace Game::Src::Analytics {

using Services::Analytics::AnalyticsParameters;
using Services::Analytics::AnalyticsTracker;

namespace {

// A whole number with an optional sign and surrounding spaces; nothing else.
bool ReadWholeNumber(std::string_view part, int& out) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return false;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // The pointer check rejects leftovers such as "12a"; ec catches text without digits and values
    // too big for int.
    return ec == std::errc() && ptr == part.data() + part.size();
}

}  // namespace

const AnalyticsParameters& StackedAnalyticsEvent::ReusableEmptyDictionary() {
    static AnalyticsParameters reusableEmptyDictionary;
    reusableEmptyDictionary.clear();
    return reusableEmptyDictionary;
}

void StackedAnalyticsEvent::Configure(std::string persistenceKey, std::string eventName,
                                      Korvel::Variables::Variable<bool>* canSendAnalytics, bool sendEveryFire,
                                      std::string eventsFireInterval) {
    _persistenceKey = std::move(persistenceKey);
    _eventName = std::move(eventName);
    _canSendAnalytics = canSendAnalytics;
    _sendEveryFire = sendEveryFire;
    _eventsFireInterval = std::move(eventsFireInterval);
}

void StackedAnalyticsEvent::OnEnable() {
    _fireCounts.clear();
    if (_sendEveryFire) return;
    if (_eventsFireInterval.empty()) {
        Engine::Log::Error("Please set _eventsFireInterval value");
        return;
    }
    std::string_view rest = _eventsFireInterval;
    while (true) {
        size_t dot = rest.find('.');
        int count = 0;
        // "1.5.10" gives 1, 5, 10. A part that is no whole number is skipped without a message, so
        // "1.x.4" gives 1, 4.
        if (ReadWholeNumber(rest.substr(0, dot), count)) _fireCounts.push_back(count);
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
}

void StackedAnalyticsEvent::MarkEvent(const AnalyticsParameters& customData) {
    // Counted even while the gate is closed; thresholds passed meanwhile go out at the first call
    // after it opens.
    ++_data.CurrentEventsCount;
    CheckAndSend(customData.empty() ? ReusableEmptyDictionary() : customData);
}

void StackedAnalyticsEvent::SetEventsCount(int eventsCount) {
    _data.CurrentEventsCount = eventsCount;
    CheckAndSend(ReusableEmptyDictionary());
}

void StackedAnalyticsEvent::CheckAndSend(const AnalyticsParameters& parameters) {
    if (!Korvel::Variables::ValueOf(_canSendAnalytics)) return;
    if (_sendEveryFire) {
        AnalyticsTracker::TrackEvent(GetRuntime(), fmt::format("{}_{}", _eventName, _data.CurrentEventsCount),
                                     ReusableEmptyDictionary());
        _data.LastSendEventsCount = _data.CurrentEventsCount;
    } else {
        for (int threshold : _fireCounts) {
            // Stopping here relies on ascending thresholds: a smaller one placed later would not
            // be reached.
            if (threshold > _data.CurrentEventsCount) break;
            if (threshold < _data.LastSendEventsCount) continue;
            AnalyticsTracker::TrackEvent(GetRuntime(), fmt::format("{}_{}", _eventName, threshold), ReusableEmptyDictionary());
            // The marker is the lowest threshold still allowed. With 1, 5, 10 and a count jumping
            // from 0 to 7, "_1" and "_5" go out and the marker ends at 6, so 5 is skipped from
            // then on.
            _data.LastSendEventsCount = threshold + 1;
        }
    }
    AnalyticsTracker::TrackEvent(GetRuntime(), _eventName + "_0", parameters);
}

void StackedAnalyticsEvent::WriteStringValue(std::string& out) {
    out.clear();
    Engine::AppendJson(out, _data);
}

void StackedAnalyticsEvent::SetStringValue(const std::string& value) {
    _data = Korvel::Variables::Utils::JsonHelper::ObjectFromJson<StackedAnalyticsEventData>(value);
}

void StackedAnalyticsEvent::ResetToDefaultValue() { _data = StackedAnalyticsEventData{}; }

}  // namespace Game::Src::Analytics
