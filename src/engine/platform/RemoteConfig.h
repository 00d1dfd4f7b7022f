#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

// Where a remote value came from, as the remote configuration service reports it.
enum class RemoteValueSource { Static = 0, Remote = 1, Default = 2 };

// The kind of value an override file gave; text for everything set by other means.
enum class RemoteValueKind { Text, Number, Boolean };

// One remote configuration value: its text and typed forms.
struct RemoteConfigValue {
    std::string StringValue;
    RemoteValueSource Source = RemoteValueSource::Static;
    RemoteValueKind Kind = RemoteValueKind::Text;

    // "true"/"1"/"yes"/"on" (any case) read as true; everything else as false.
    bool BooleanValue() const;
    // The text is one of those or "false"/"0"/"no"/"off" (any case, white space around).
    bool HasBooleanForm() const;
    // The text is a decimal whole number of any length (white space around, a sign, and
    // a fraction of zeros allowed): what Low32Value reads whole.
    bool HasWholeNumberForm() const;
    // The decimal integer at the start of the text; 0 when there is none; saturates at the 64-bit range.
    int64_t LongValue() const;
    // The low 32 bits of that integer, however long its text (two's complement, no saturation).
    int32_t Low32Value() const;
};

using RemoteConfigValues = std::map<std::string, RemoteConfigValue>;

// What one fetch brought back: the values, or the reason there are none.
struct RemoteConfigFetch {
    int Status = 0;  // RemoteConfig::FetchSuccess or FetchFailure
    RemoteConfigValues Values;
    std::string Error;
};

// The remote configuration store of the desktop service. Overrides come from a JSON file
// (an object of string, number and bool values) that every fetch reads afresh; a completed
// fetch is kept until it is activated, and the activated values are what the game reads.
// The static readers touch no shared state and may run on a worker thread; the lock only
// guards a hand-over between threads.
class RemoteConfig {
public:
    static constexpr int FetchSuccess = 0;
    static constexpr int FetchFailure = 1;
    // A larger override file is refused rather than read into memory.
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;

    // Reads and parses an override file. A missing file is an empty, successful fetch
    // unless `required`. Never throws: problems come back as a failed fetch with the reason.
    static RemoteConfigFetch ReadFile(const std::filesystem::path& file, bool required);
    // Parses an override text; `sourceName` names it in error messages.
    static RemoteConfigFetch Parse(std::string_view text, const std::string& sourceName);

    RemoteConfigValue GetValue(const std::string& key) const;
    void SetActivated(std::map<std::string, std::string> values);
    void SetDefaults(std::map<std::string, std::string> defaults);

    // Keeps the outcome of a fetch: its status, and its values until they are activated.
    void CompleteFetch(RemoteConfigFetch fetch);
    int LastFetchStatus() const;
    // Makes the last successful fetch's values the activated ones; false when there was none.
    bool ActivateFetched();

    void SetDeveloperMode(bool on);
    bool DeveloperMode() const;

    // Forgets every value, the fetch state and the developer mode.
    void Clear();

private:
    mutable std::mutex _mutex;
    RemoteConfigValues _activated;
    RemoteConfigValues _fetched;
    bool _hasFetched = false;
    int _lastFetchStatus = FetchSuccess;
    bool _developerMode = false;
    std::map<std::string, std::string> _defaults;
};

}  // namespace Engine
