/*
 * Turns the listed items into one JSON dictionary of keys and texts, and reads such a text back
 * into them. Save and Load hand the persistor itself to the serializer, which does the storing. A
 * load records the keys it could not read, and SetStringValueParts can then fill chosen items from
 * another text and take them off that record. The slots and index arrays are members, so repeated
 * saves reuse their memory.
 */
#include "game/variables/VariablePersistor.h"

#include "engine/core/Log.h"
#include "game/variables/JsonHelper.h"
#include "game/variables/PersistorLog.h"

#include <algorithm>

namespace Korvel::Variables::Persistance {

using Korvel::Variables::Utils::JsonHelper;
using Korvel::Variables::Utils::OrderedStringMap;

std::string VariablePersistor::GetStringValue() {
    std::string out;
    WriteStringValue(out);
    return out;
}

void VariablePersistor::WriteStringValue(std::string& out) {
    // The slots only grow; those beyond `count` are left out of the JSON.
    if (_entries.size() < _serializedItems.size()) _entries.resize(_serializedItems.size());
    size_t count = 0;
    for (Item* item : _serializedItems) {
        auto& entry = _entries[count];
        try {
            item->WriteKey(entry.first);
            item->WriteStringValue(entry.second);
        } catch (const std::exception& e) {
            Engine::Log::Error("{}Problem getting data to be saved for key, exception: {}", PersistorTag, e.what());
            // `count` is not advanced, so the next item overwrites this half-filled slot and the
            // failed item is missing from the save.
            continue;
        }
        ++count;
    }
    DropRepeatedKeys(count);
    out.clear();
    JsonHelper::AppendDictionaryJson(out, std::span<const OrderedStringMap::Entry>(_entries.data(), count), _escaped);
}

void VariablePersistor::DropRepeatedKeys(size_t& count) {
    // A key already present keeps its first position and takes the later value. Sorting an
    // index by key finds repeats in n log n without a map that allocates per entry.
    _order.resize(count);
    for (size_t i = 0; i < count; ++i) _order[i] = i;
    std::sort(_order.begin(), _order.end(), [this](size_t a, size_t b) {
        int c = _entries[a].first.compare(_entries[b].first);
        // Position breaks ties, so in each group of equal keys the first index is the earliest
        // slot and the last is the latest.
        return c != 0 ? c < 0 : a < b;
    });
    bool repeats = false;
    _dropped.assign(count, 0);
    // With the keys b, a, b the order is 1, 0, 2. The group of b runs from g = 1 to e = 3: slot 2
    // is marked as dropped and slot 0 takes its text.
    for (size_t g = 0; g < count;) {
        size_t e = g + 1;
        while (e < count && _entries[_order[e]].first == _entries[_order[g]].first) _dropped[_order[e++]] = 1;
        if (e - g > 1) {
            // A copy: each slot keeps its own buffer for the next save.
            _entries[_order[g]].second.assign(_entries[_order[e - 1]].second);
            repeats = true;
        }
        g = e;
    }
    if (!repeats) return;
    size_t kept = 0;
    // Closes the gaps in place. `kept` never passes `i`, so a slot is overwritten only after it
    // has been dealt with.
    for (size_t i = 0; i < count; ++i)
        if (!_dropped[i]) {
            if (kept != i) {
                _entries[kept].first.assign(_entries[i].first);
                _entries[kept].second.assign(_entries[i].second);
            }
            ++kept;
        }
    count = kept;
}

// The text is parsed and checked as a whole before any item is set, so an exception from these
// checks leaves the items and the record of the last load unchanged.
void VariablePersistor::SetStringValue(const std::string& value) {
    OrderedStringMap map = JsonHelper::DictionaryFromJson(value);
    // Our saves always hold every listed asset: an empty container is a lost file, not a first run.
    if (map.empty() && !_serializedItems.empty()) throw Engine::JsonError("the save holds no entries");
    // Entries none of which the game knows are as lost as none at all.
    if (!_serializedItems.empty() &&
        std::none_of(_serializedItems.begin(), _serializedItems.end(), [&](Item* item) { return map.Find(item->GetKey()); }))
        throw Engine::JsonError("the save holds no entry the game knows");
    _unread.clear();
    _damaged = false;
    for (Item* item : _serializedItems) {
        std::string key = item->GetKey();
        const std::string* text = map.Find(key);
        if (!text) {
            // Every save writes every listed asset: a missing entry is lost, so a backup may have it.
            Engine::Log::Warning("{}Item \"{}\" not found in persistent storage", PersistorTag, key);
            if (std::find(_unread.begin(), _unread.end(), key) == _unread.end()) _unread.push_back(key);
            continue;
        }
        try {
            item->SetStringValue(*text);
            // Without this, OnEnable of a variable would put the default back over the loaded
            // value.
            item->SkipDefaultValueReset = true;
            // A repaired item counts as damage although its key is not listed as unread.
            if (item->TakeRepaired()) _damaged = true;
        } catch (const std::exception& e) {
            Engine::Log::Error("{}Problem loading variable \"{}\", exception: {}", PersistorTag, key, e.what());
            // One bad entry does not end the load; the remaining items are still read.
            _unread.push_back(key);
            _damaged = true;
        }
    }
}

// Reading the flag clears it, so damage is reported once per load. A missing entry does not set it
// and shows only in the unread list.
bool VariablePersistor::TakeLoadDamage() {
    bool d = _damaged;
    _damaged = false;
    return d;
}

// Returns the keys that were read. A text that cannot be parsed gives an empty list instead of an
// exception, and an item that fails is simply left out.
std::vector<std::string> VariablePersistor::SetStringValueParts(const std::string& value,
                                                                const std::vector<std::string>& parts) {
    std::vector<std::string> read;
    OrderedStringMap map;
    try {
        map = JsonHelper::DictionaryFromJson(value);
    } catch (const std::exception&) {
        return read;
    }
    for (Item* item : _serializedItems) {
        std::string key = item->GetKey();
        if (std::find(parts.begin(), parts.end(), key) == parts.end()) continue;
        const std::string* text = map.Find(key);
        if (!text) continue;
        try {
            item->SetStringValue(*text);
            item->TakeRepaired();
            item->SkipDefaultValueReset = true;
            // Items may share a key, which is reported once.
            if (std::find(read.begin(), read.end(), key) == read.end()) read.push_back(key);
        } catch (const std::exception&) {
        }
    }
    // What was recovered no longer counts as unread; _damaged stays as the load left it.
    for (const std::string& key : read) _unread.erase(std::remove(_unread.begin(), _unread.end(), key), _unread.end());
    return read;
}

void VariablePersistor::Load() {
    Engine::Log::Info("{}Loading data from persistent storage", PersistorTag);
    if (!_serializer) {
        Engine::Log::Error("{}Serializer is missing, please assing one", PersistorTag);
        return;
    }
    if (!_serializer->Load(*this))
        Engine::Log::Warning("{}Load was unsuccesfull, this might be because no save file was created previously",
                             PersistorTag);
}

bool VariablePersistor::Save() {
    Engine::Log::Info("{}Saving data to persistent storage", PersistorTag);
    // Cleared first, so a successful save does not leave an older error behind.
    _lastSaveError.clear();
    if (!_serializer) {
        Engine::Log::Error("{}Serializer is missing, please assing one", PersistorTag);
        _lastSaveError = "the save store has no serializer";
        return false;
    }
    if (!_serializer->Save(*this)) {
        Engine::Log::Error("{}Save was unsuccesfull!", PersistorTag);
        // Gives a general reason when the serializer names none, so a failed save has a text to
        // show.
        _lastSaveError = _serializer->LastError().empty() ? "the save failed" : _serializer->LastError();
        return false;
    }
    return true;
}

void VariablePersistor::Prepare() {
    if (_serializer) _serializer->Prepare(*this);
}

void VariablePersistor::DeleteAll() {
    if (_serializer) _serializer->Delete(*this);
}

void VariablePersistor::ResetAll() {
    // For a variable this goes through SetCurrentValue, so its subscribers hear of it when the
    // value differs from the default. The stored save is not touched.
    for (Item* item : _serializedItems) item->ResetToDefaultValue();
}

}  // namespace Korvel::Variables::Persistance
