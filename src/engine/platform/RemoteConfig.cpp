/*
 * Loads setting overrides from JSON and serves them as text with typed readings. ReadFile and
 * Parse build a RemoteConfigFetch without touching the store; CompleteFetch parks its values in
 * _fetched, and ActivateFetched moves them to _activated, where GetValue looks before _defaults. A
 * new fetch therefore changes nothing GetValue returns until it is activated. The store's members
 * are guarded by _mutex, and GetValue returns a copy, so a result stays valid after later changes.
 */
#include "engine/platform/RemoteConfig.h"

#include "engine/core/Json.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {
std::string LowerWithoutSpaces(const std::string& text) {
    std::string s;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) s.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return s;
}
}  // namespace

bool RemoteConfigValue::BooleanValue() const {
    const std::string s = LowerWithoutSpaces(StringValue);
    return s == "true" || s == "1" || s == "yes" || s == "on";
}

// Tells a deliberate false from text that merely reads as false: "off" gives true here and "maybe"
// gives false, though BooleanValue is false for both.
bool RemoteConfigValue::HasBooleanForm() const {
    const std::string s = LowerWithoutSpaces(StringValue);
    return BooleanValue() || s == "false" || s == "0" || s == "no" || s == "off";
}

bool RemoteConfigValue::HasWholeNumberForm() const {
    std::string_view t = StringValue;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    size_t digits = 0;
    while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[digits]))) ++digits;
    // At least one digit is needed before any point, so "+" and ".0" are refused.
    if (digits == 0) return false;
    t.remove_prefix(digits);
    if (t.empty()) return true;
    if (t.front() != '.') return false;
    t.remove_prefix(1);
    // "12.00" and "12." pass, since an empty fraction has no digit to object to; "12.5" fails.
    for (char c : t)
        if (c != '0') return false;
    return true;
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
        // Tests whether v * 10 + d would exceed the limit without computing it, as the product
        // could wrap. For "9223372036854775808", v is 922337203685477580 and d is 8; (limit - 8) /
        // 10 is 922337203685477579, so the result is pinned to the limit. With a minus sign the
        // limit is one higher and the digit still fits.
        if (v > (limit - d) / 10) {
            v = limit;
            break;
        }
        v = v * 10 + d;
    }
    // The lowest value is returned by name because negating it as int64_t would overflow.
    if (negative) return v == uint64_t(std::numeric_limits<int64_t>::max()) + 1 ? std::numeric_limits<int64_t>::min()
                                                                                 : -int64_t(v);
    return int64_t(v);
}

int32_t RemoteConfigValue::Low32Value() const {
    size_t i = 0;
    while (i < StringValue.size() && std::isspace(static_cast<unsigned char>(StringValue[i]))) ++i;
    bool negative = false;
    if (i < StringValue.size() && (StringValue[i] == '-' || StringValue[i] == '+')) negative = StringValue[i++] == '-';
    // Unsigned arithmetic wraps modulo 2^32, which is exactly the low 32 bits.
    uint32_t v = 0;
    for (; i < StringValue.size() && std::isdigit(static_cast<unsigned char>(StringValue[i])); ++i)
        v = v * 10u + uint32_t(StringValue[i] - '0');
    // "4294967297" leaves 1, and "-1" becomes 0xffffffff, which is -1 again as int32_t.
    if (negative) v = 0u - v;
    return static_cast<int32_t>(v);
}

namespace {
RemoteConfigFetch Failed(std::string error) {
    RemoteConfigFetch f;
    f.Status = RemoteConfig::FetchFailure;
    f.Error = std::move(error);
    return f;
}
}  // namespace

RemoteConfigFetch RemoteConfig::ReadFile(const std::filesystem::path& file, bool required) {
    const std::string name = file.filename().string();
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        // The empty result carries status 0, FetchSuccess, so completing and activating it removes
        // earlier overrides.
        if (!required) return {};
        return Failed(fmt::format("{} was not found", file.string()));
    }
    if (!std::filesystem::is_regular_file(status)) return Failed(fmt::format("{} is not a file", file.string()));
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return Failed(fmt::format("{} could not be read: {}", file.string(), ec.message()));
    if (size > MaxFileBytes)
        return Failed(fmt::format("{} is larger than {} bytes and was not read", file.string(), MaxFileBytes));

    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed(fmt::format("{} could not be read: {}", file.string(), std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    // Only `in` is tested: copying an empty file sets the fail bit on `text`, and that is no read
    // error.
    if (in.bad()) return Failed(fmt::format("{} could not be read", file.string()));
    return Parse(text.str(), name);
}

RemoteConfigFetch RemoteConfig::Parse(std::string_view text, const std::string& sourceName) {
    Json json;
    try {
        json = ParseJson(text);
    } catch (const JsonError& e) {
        return Failed(fmt::format("{} is not valid JSON: {}", sourceName, e.what()));
    }
    if (!json.is_object()) return Failed(fmt::format("{} is not a JSON object of settings", sourceName));

    RemoteConfigFetch fetch;
    for (const auto& [key, value] : json.items()) {
        RemoteConfigValue v;
        v.Source = RemoteValueSource::Remote;
        if (value.is_string()) {
            v.StringValue = value.get<std::string>();
        } else if (value.is_boolean()) {
            v.StringValue = value.get<bool>() ? "true" : "false";
            v.Kind = RemoteValueKind::Boolean;
        } else if (value.is_number()) {
            // The number is turned back into JSON text, so that LongValue and the others parse it
            // like any string.
            v.StringValue = DumpJson(value);
            v.Kind = RemoteValueKind::Number;
        } else {
            // A null, array or object fails the whole fetch, and the values gathered so far are
            // dropped with it.
            return Failed(fmt::format("{}: the value of {} is not a string, a number or a bool", sourceName,
                                      DumpJson(Json(key))));
        }
        fetch.Values[key] = std::move(v);
    }
    return fetch;
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(_mutex);
    // Activated values win over defaults; a key in neither gives an empty text with source Static.
    if (auto it = _activated.find(key); it != _activated.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

void RemoteConfig::SetActivated(std::map<std::string, std::string> values) {
    RemoteConfigValues typed;
    // Kind stays Text here, even for a text such as "5". The map is built before the lock is
    // taken, which keeps the lock short.
    for (auto& [key, text] : values) typed[key] = {std::move(text), RemoteValueSource::Remote};
    std::lock_guard lock(_mutex);
    _activated = std::move(typed);
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(_mutex);
    _defaults = std::move(defaults);
}

void RemoteConfig::CompleteFetch(RemoteConfigFetch fetch) {
    std::lock_guard lock(_mutex);
    _lastFetchStatus = fetch.Status;
    // A failed fetch records its status only; values from an earlier success that still wait in
    // _fetched can be activated later.
    if (fetch.Status != FetchSuccess) return;
    _fetched = std::move(fetch.Values);
    _hasFetched = true;
}

int RemoteConfig::LastFetchStatus() const {
    std::lock_guard lock(_mutex);
    return _lastFetchStatus;
}

bool RemoteConfig::ActivateFetched() {
    std::lock_guard lock(_mutex);
    if (!_hasFetched) return false;
    // Replaces the whole set, with no merging: a key absent from the new fetch falls back to its
    // default.
    _activated = std::move(_fetched);
    _fetched.clear();
    _hasFetched = false;
    return true;
}

void RemoteConfig::SetDeveloperMode(bool on) {
    std::lock_guard lock(_mutex);
    _developerMode = on;
}

bool RemoteConfig::DeveloperMode() const {
    std::lock_guard lock(_mutex);
    return _developerMode;
}

void RemoteConfig::Clear() {
    std::lock_guard lock(_mutex);
    _activated.clear();
    _fetched.clear();
    _hasFetched = false;
    _lastFetchStatus = FetchSuccess;
    _developerMode = false;
    _defaults.clear();
}

}  // namespace Engine
