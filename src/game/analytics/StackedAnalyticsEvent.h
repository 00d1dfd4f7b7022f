#pragma once
#include "engine/core/Json.h"
#include "game/analytics/AnalyticsParameters.h"
#include "game/variables/PersistableDataAsset.h"

#include <string>
#include <vector>

namespace Korvel::Variables {
template <typename T>
class Variable;
}

namespace Game::Src::Analytics {

struct StackedAnalyticsEventData {
    int CurrentEventsCount = 0;
    int LastSendEventsCount = 0;
    ENGINE_JSON_RECORD(StackedAnalyticsEventData, CurrentEventsCount, LastSendEventsCount)
};

// Counts how often something happened; sends "<name>_0" at every occurrence and
// "<name>_<N>" each time the count reaches a threshold N (or at every occurrence in
// every-fire mode). The counters are saved, so each milestone goes out once per install.
class StackedAnalyticsEvent : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    void MarkEvent(const Services::Analytics::AnalyticsParameters& customData = {});
    void SetEventsCount(int eventsCount);

    // Content wiring. The thresholds are whole numbers separated by ".", ascending.
    void Configure(std::string persistenceKey, std::string eventName, Korvel::Variables::Variable<bool>* canSendAnalytics,
                   bool sendEveryFire, std::string eventsFireInterval);

    const StackedAnalyticsEventData& Data() const { return _data; }
    const std::string& EventName() const { return _eventName; }
    const std::vector<int>& FireCounts() const { return _fireCounts; }

    std::string GetKey() override { return _persistenceKey; }
    void WriteKey(std::string& out) override { out.assign(_persistenceKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override;

protected:
    void OnEnable() override;

private:
    // An always-empty map, emptied on every read.
    static const Services::Analytics::AnalyticsParameters& ReusableEmptyDictionary();
    void CheckAndSend(const Services::Analytics::AnalyticsParameters& parameters);

    std::string _persistenceKey;
    std::string _eventName;
    Korvel::Variables::Variable<bool>* _canSendAnalytics = nullptr;
    bool _sendEveryFire = false;
    std::string _eventsFireInterval;
    StackedAnalyticsEventData _data;
    std::vector<int> _fireCounts;
};

}  // namespace Game::Src::Analytics
