/*
 * Keeps string pairs in insertion order and turns them into the save container's JSON and back.
 * Writing appends {"Items":[{"Key":...,"Value":...}]} straight to the caller's buffer, optionally
 * with a cache of escaped values; reading parses that shape and feeds each usable entry through
 * Set, which settles duplicate keys.
 */
#include "game/variables/JsonHelper.h"

#include <algorithm>
#include <cctype>

namespace Korvel::Variables::Utils {

// The index stores each key's position in the entry list, taken as the list's size before the
// append. Setting a, b, then a again leaves a at position 0 with the newer value.
void OrderedStringMap::Set(const std::string& key, const std::string& value) {
    auto [it, added] = _index.try_emplace(key, _entries.size());
    if (added)
        _entries.emplace_back(key, value);
    else
        _entries[it->second].second = value;
}

// The pointer leads into the entry list, so a later Set that adds a key can move the storage and
// leave it dangling.
const std::string* OrderedStringMap::Find(const std::string& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void JsonHelper::AppendDictionaryJson(std::string& out, std::span<const OrderedStringMap::Entry> entries) {
    // Written as a Wrapper<DictionaryWrapper> is, field by field, without building one.
    Engine::JsonWriter w(out);
    w.BeginObject();
    w.Key("Items");
    w.BeginArray();
    for (const auto& [key, value] : entries) {
        w.BeginObject();
        w.Key("Key");
        w.String(key);
        w.Key("Value");
        w.String(value);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

void JsonHelper::AppendDictionaryJson(std::string& out, std::span<const OrderedStringMap::Entry> entries,
                                      std::vector<EscapedValue>& escaped) {
    // Slots match entries by position, not by key, and are never shrunk. A changed order therefore
    // costs fresh escaping but still gives the right text.
    if (escaped.size() < entries.size()) escaped.resize(entries.size());
    Engine::JsonWriter w(out);
    w.BeginObject();
    w.Key("Items");
    w.BeginArray();
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [key, value] = entries[i];
        EscapedValue& e = escaped[i];
        // Valid tells a slot never filled from one caching an empty value: both have an empty Raw,
        // but only the latter holds the quotes to write.
        if (!e.Valid || e.Raw != value) {
            // A value a little longer than ever before still fits.
            if (e.Raw.capacity() < value.size()) e.Raw.reserve(value.size() + value.size() / 4 + 32);
            // The two extra characters are the quotes. A 100-character value gets room for 214,
            // which leaves space for escapes.
            if (e.Quoted.capacity() < value.size() + 2)
                e.Quoted.reserve(value.size() + value.size() / 2 + 64);
            e.Raw.assign(value);
            e.Quoted.clear();
            Engine::JsonWriter::AppendString(e.Quoted, value);
            e.Valid = true;
        }
        w.BeginObject();
        w.Key("Key");
        w.String(key);
        w.Key("Value");
        w.Raw(e.Quoted);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

OrderedStringMap JsonHelper::DictionaryFromJson(const std::string& json) {
    OrderedStringMap map;
    // The unsigned char parameter matters: isspace is undefined for negative values, which bytes
    // above 127 could become.
    if (std::all_of(json.begin(), json.end(), [](unsigned char c) { return std::isspace(c); })) return map;
    Engine::Json root = Engine::ParseJson(json);
    if (!root.is_object()) throw Engine::JsonError("the save container is not an object");
    auto items = root.find("Items");
    if (items == root.end() || items->is_null()) return map;
    if (!items->is_array()) throw Engine::JsonError("the save container's Items is not an array");
    for (const auto& item : *items) {
        if (!item.is_object()) continue;
        auto k = item.find("Key");
        auto v = item.find("Value");
        if (k == item.end() || !k->is_string()) continue;
        // An entry without a string Value keeps its key with an empty value, while one without a
        // string Key is skipped.
        std::string value = (v != item.end() && v->is_string()) ? v->get<std::string>() : std::string();
        map.Set(k->get<std::string>(), value);
    }
    return map;
}

}  // namespace Korvel::Variables::Utils
