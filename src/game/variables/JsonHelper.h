#pragma once
#include "engine/core/Json.h"

#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvel::Variables::Utils {

// A string map that remembers insertion order (the save container's entries).
class OrderedStringMap {
public:
    using Entry = std::pair<std::string, std::string>;

    // Sets map[key] = value; a present key keeps its first position.
    void Set(const std::string& key, const std::string& value);
    const std::string* Find(const std::string& key) const;
    void Reserve(size_t n) {
        _entries.reserve(n);
        _index.reserve(n);
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t> _index;
};

// Compact JSON for plain records (declared with ENGINE_JSON_RECORD) and the save container.
class JsonHelper {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> Items;
        ENGINE_JSON_RECORD(Wrapper, Items)
    };
    struct DictionaryWrapper {
        std::string Key;
        std::string Value;
        ENGINE_JSON_RECORD(DictionaryWrapper, Key, Value)
    };

    template <typename T>
    static std::string ObjectToJson(const T& obj) {
        return Engine::RecordToJson(obj);
    }
    // Throws Engine::JsonError on a text that is not JSON or not of the record's shape.
    template <typename T>
    static T ObjectFromJson(const std::string& json) {
        return Engine::RecordFromJson<T>(json);
    }

    template <typename T>
    static std::string ArrayToJson(const std::vector<T>& array) {
        return ObjectToJson(Wrapper<T>{array});
    }
    template <typename T>
    static std::vector<T> ArrayFromJson(const std::string& json) {
        return ObjectFromJson<Wrapper<T>>(json).Items;
    }

    // The container of these entries (keys unique, in order) appended to `out`.
    static void AppendDictionaryJson(std::string& out, std::span<const OrderedStringMap::Entry> entries);
    // A value with its text as a JSON string, kept from one save to the next.
    struct EscapedValue {
        std::string Raw, Quoted;
        bool Valid = false;
    };
    // The same text; `escaped` (grown to the entries' count) keeps each position's value escaped,
    // so a value that did not change since the last call (the workforce's, the largest) is
    // compared, not escaped again.
    static void AppendDictionaryJson(std::string& out, std::span<const OrderedStringMap::Entry> entries,
                                     std::vector<EscapedValue>& escaped);
    // An empty (or blank) text gives an empty map; a later entry with the same key wins.
    // Throws Engine::JsonError when the text is not a container.
    static OrderedStringMap DictionaryFromJson(const std::string& json);
};

}  // namespace Korvel::Variables::Utils
