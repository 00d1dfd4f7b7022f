/*
 * Keeps a serializable's whole text as one string in the preference store, under the
 * serializable's own key. Loading hands that text to the target, and a text the target rejects as
 * JSON is moved to another key, so the load reports false and the next one finds nothing under the
 * original key.
 */
#include "game/variables/PreferencesSerializer.h"

#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/variables/PersistorLog.h"

#include <fmt/format.h>

namespace Korvel::Variables::Persistance {

Engine::PreferenceStore& PreferencesSerializer::Prefs() const { return GetRuntime().Preferences(); }

bool PreferencesSerializer::Load(ISerializable& target) {
    auto& prefs = Prefs();
    const std::string key = target.GetKey();
    // With no stored key the target is left untouched.
    if (!prefs.HasKey(key)) return false;
    std::string text = prefs.GetString(key, "");
    try {
        target.SetStringValue(text);
    } catch (const Engine::JsonError& e) {
        // Keep the damaged text under a key of its own; the next save writes a fresh one.
        std::string damaged = fmt::format("{}.damaged-{}", key, GetRuntime().Clock().NowSeconds());
        // The copy is set before the original key goes, and one Save then covers both changes.
        prefs.SetString(damaged, text);
        prefs.DeleteKey(key);
        prefs.Save();
        Engine::Log::Error("{}Preference \"{}\" is damaged ({}); kept as \"{}\"", PersistorTag, key, e.what(), damaged);
        return false;
    }
    return true;
}

bool PreferencesSerializer::Save(ISerializable& value) {
    auto& prefs = Prefs();
    prefs.SetString(value.GetKey(), value.GetStringValue());
    prefs.Save();
    return true;
}

bool PreferencesSerializer::Delete(ISerializable& value) {
    auto& prefs = Prefs();
    // An absent key already counts as deleted, so the store is not saved again.
    if (prefs.HasKey(value.GetKey())) {
        prefs.DeleteKey(value.GetKey());
        prefs.Save();
    }
    return true;
}

}  // namespace Korvel::Variables::Persistance
