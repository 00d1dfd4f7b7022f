/*
 * Sends a named event through AnalyticsTracker when its gate variable reads true, falling back to
 * the configured name and to one shared, empty map for whatever the caller leaves empty.
 */
#include "game/analytics/AnalyticsEvent.h"

#include "engine/Runtime.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/variables/Variable.h"

namespace Game::Scripts::Services::Analytics {

using ::Services::Analytics::AnalyticsParameters;

AnalyticsParameters& AnalyticsEvent::GetReusableDictionary() {
    // Shared by every plain event; the game sends events on the main thread only.
    static AnalyticsParameters reusableDictionary;
    reusableDictionary.clear();
    return reusableDictionary;
}

void AnalyticsEvent::Configure(std::string eventName, Korvel::Variables::Variable<bool>* canSendAnalytics) {
    _eventName = std::move(eventName);
    _canSendAnalytics = canSendAnalytics;
}

void AnalyticsEvent::Publish(const AnalyticsParameters& customData, const std::string& customName) {
    if (!Korvel::Variables::ValueOf(_canSendAnalytics)) return;
    // A filled map obtained from GetReusableDictionary passes through intact, because the call
    // that clears it runs only when customData is empty.
    const AnalyticsParameters& parameters = customData.empty() ? GetReusableDictionary() : customData;
    ::Services::Analytics::AnalyticsTracker::TrackEvent(GetRuntime(), customName.empty() ? _eventName : customName, parameters);
}

}  // namespace Game::Scripts::Services::Analytics
