#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Engine {

// Where a remote value came from, as the remote configuration service reports it.
enum class RemoteValueSource { Static = 0, Remote = 1, Default = 2 };

// One remote configuration value: its text and typed forms.
struct RemoteConfigValue {
    std::string StringValue;
    RemoteValueSource Source = RemoteValueSource::Static;

    // "true"/"1"/"yes"/"on" (any case) read as true; everything else as false.
    bool BooleanValue() const;
    // The decimal integer at the start of the text; 0 when there is none; saturates at the 64-bit range.
    int64_t LongValue() const;
};

// The activated remote values, by key. Written by the remote services, read by the game
// on the main thread; the lock only guards a hand-over from a worker thread.
class RemoteConfig {
public:
    RemoteConfigValue GetValue(const std::string& key) const;
    void SetActivated(std::map<std::string, std::string> values);
    void SetDefaults(std::map<std::string, std::string> defaults);

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _activated;
    std::map<std::string, std::string> _defaults;
};

}  // namespace Engine
