#include "engine/platform/RemoteConfig.h"

#include <cctype>
#include <limits>

namespace Engine {

bool RemoteConfigValue::BooleanValue() const {
    std::string s;
    for (char c : StringValue)
        if (!std::isspace(static_cast<unsigned char>(c))) s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return s == "true" || s == "1" || s == "yes" || s == "on";
}

int64_t RemoteConfigValue::LongValue() const {
    size_t i = 0;
    while (i < StringValue.size() && std::isspace(static_cast<unsigned char>(StringValue[i]))) ++i;
    bool negative = false;
    if (i < StringValue.size() && (StringValue[i] == '-' || StringValue[i] == '+')) negative = StringValue[i++] == '-';
    // Accumulate as unsigned so that out-of-range texts saturate instead of overflowing.
    uint64_t v = 0;
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    for (; i < StringValue.size() && std::isdigit(static_cast<unsigned char>(StringValue[i])); ++i) {
        uint64_t d = uint64_t(StringValue[i] - '0');
        if (v > (limit - d) / 10) {
            v = limit;
            break;
        }
        v = v * 10 + d;
    }
    if (negative) return v == uint64_t(std::numeric_limits<int64_t>::max()) + 1 ? std::numeric_limits<int64_t>::min()
                                                                                 : -int64_t(v);
    return int64_t(v);
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _activated.find(key); it != _activated.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

void RemoteConfig::SetActivated(std::map<std::string, std::string> values) {
    std::lock_guard lock(_mutex);
    _activated = std::move(values);
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(_mutex);
    _defaults = std::move(defaults);
}

}  // namespace Engine
