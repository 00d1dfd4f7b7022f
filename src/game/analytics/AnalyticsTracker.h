#pragma once
#include "game/analytics/AnalyticsParameters.h"

#include <string>

namespace Engine {
class Runtime;
}

namespace Services::Analytics {

// Hands one event to the platform's built-in sink and, when the service is up and this is
// not a development build, to the analytics service. On the desktop both append one JSON
// line per event to analytics.jsonl in the data folder:
//   {"sink":"builtin"|"service","event":NAME,"params":{...},"utc":SECONDS}
// A failing event is logged and never reaches the caller.
class AnalyticsTracker {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    static void TrackEvent(Engine::Runtime& runtime, const std::string& eventName, const AnalyticsParameters& customData);
};

}  // namespace Services::Analytics
