/*
 * Keeps preferences as one JSON object in memory and moves them to and from a file through
 * FileStore. Getters look a key up with Find and fall back to the caller's default, setters change
 * the object directly, and nothing reaches the disk until Save. Load replaces the whole object, so
 * values set before it are lost; content it cannot use is renamed aside by KeepDamaged. The value
 * stays a JSON object throughout, because keyed access relies on that.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {
// The size test comes first because the subtraction is unsigned: a text shorter than the tail
// would wrap to a huge position.
bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

long long UtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

PreferenceStore::PreferenceStore(FileStore& files, std::string fileName) : _files(files), _fileName(std::move(fileName)) {
    // The checks read _fileName, since the parameter has already been moved from.
    std::string error;
    if (!FileStore::IsValidName(_fileName, &error)) throw std::invalid_argument(error);
    if (EndsWith(_fileName, ".json"))
        throw std::invalid_argument(fmt::format("the preference file \"{}\" must not end in \".json\"", _fileName));
}

// The pointer leads into _values, so it is good only until they next change.
const Json* PreferenceStore::Find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

bool PreferenceStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { _values[key] = value; }

// The JSON parser stores whole numbers from 0 up as unsigned and negative ones as signed, so each
// form gets its own range check: 3000000000 is above 2147483647 and gives the default instead of a
// wrapped value. 2.0 is a float in JSON and gives the default too.
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const Json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                          : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { _values[key] = value; }

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const Json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    // Checked as a double, before narrowing: 1e39 does not fit a float and reads as the default.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(d);
}

void PreferenceStore::SetFloat(const std::string& key, float value) { _values[key] = value; }

void PreferenceStore::DeleteKey(const std::string& key) { _values.erase(key); }

void PreferenceStore::DeleteAll() { _values = Json::object(); }

bool PreferenceStore::Save(std::string* error) {
    // With `replace`, invalid UTF-8 in a string becomes the replacement character; the default
    // handler would throw and nothing would be saved.
    std::string text = _values.dump(2, ' ', false, Json::error_handler_t::replace);
    text.push_back('\n');
    std::string why;
    if (_files.WriteTextAtomic(_fileName, text, 1, &why)) return true;
    Log::Error("cannot save the preferences: {}", why);
    if (error) *error = std::move(why);
    return false;
}

bool PreferenceStore::Load() {
    // Emptied first, so that each early return below leaves empty preferences.
    _values = Json::object();
    if (!_files.Exists(_fileName)) return true;
    std::string error;
    bool tooLarge = false;
    auto text = _files.ReadText(_fileName, &error, MaxFileBytes, &tooLarge);
    if (!text) {
        // Only a file that is too large is moved aside here; one that could not be read stays
        // where it is.
        if (tooLarge)
            KeepDamaged(fmt::format("larger than {} bytes", MaxFileBytes));
        else
            Log::Error("cannot load the preferences: {}", error);
        return false;
    }
    Json parsed;
    try {
        parsed = ParseJson(*text);
    } catch (const JsonError& e) {
        KeepDamaged(e.what());
        return false;
    }
    // Valid JSON such as [1] gets this far, but keyed access needs an object.
    if (!parsed.is_object()) {
        KeepDamaged(fmt::format("expected a JSON object, found {}", parsed.type_name()));
        return false;
    }
    _values = std::move(parsed);
    return true;
}

void PreferenceStore::KeepDamaged(const std::string& why) {
    const std::string base = fmt::format("{}.damaged-{}", _fileName, UtcSeconds());
    std::string damaged = base;
    // A second damaged file within the same second finds the base name taken and becomes "-2".
    for (int n = 2; _files.Exists(damaged) && n < 100; ++n) damaged = fmt::format("{}-{}", base, n);
    const std::string path = _files.PathOf(_fileName).string();
    std::string error;
    if (_files.Rename(_fileName, damaged, &error))
        Log::Error("the preference file \"{}\" is damaged ({}); kept as \"{}\", starting with empty preferences", path,
                   why, _files.PathOf(damaged).string());
    else
        Log::Error("the preference file \"{}\" is damaged ({}) and could not be kept aside: {}", path, why, error);
}

}  // namespace Engine
