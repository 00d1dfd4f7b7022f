#pragma once
#include "engine/scene/DataAsset.h"
#include "game/analytics/AnalyticsParameters.h"

#include <string>

namespace Korvel::Variables {
template <typename T>
class Variable;
}

namespace Game::Scripts::Services::Analytics {

// A plain named event, sent with optional parameters while the analytics gate is open.
class AnalyticsEvent : public Engine::DataAsset {
public:
    const std::string& EventName() const { return _eventName; }

    // Either argument may be empty: no parameters, or the asset's own name.
    void Publish(const ::Services::Analytics::AnalyticsParameters& customData = {},
                 const std::string& customName = {});
    // Empties and returns the shared scratch map, for callers that build parameters.
    static ::Services::Analytics::AnalyticsParameters& GetReusableDictionary();

    // Content wiring.
    void Configure(std::string eventName, Korvel::Variables::Variable<bool>* canSendAnalytics);

private:
    std::string _eventName;
    Korvel::Variables::Variable<bool>* _canSendAnalytics = nullptr;
};

}  // namespace Game::Scripts::Services::Analytics
