#include "game/variables/JsonHelper.h"

#include <algorithm>
#include <cctype>

namespace Korvel::Variables::Utils {

void JsonHelper::Set(OrderedStringMap& map, const std::string& key, const std::string& value) {
    for (auto& [k, v] : map)
        if (k == key) {
            v = value;
            return;
        }
    map.emplace_back(key, value);
}

const std::string* JsonHelper::Find(const OrderedStringMap& map, const std::string& key) {
    for (auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}

std::string JsonHelper::DictionaryToJson(const OrderedStringMap& map) {
    Wrapper<DictionaryWrapper> w;
    w.Items.reserve(map.size());
    for (auto& [k, v] : map) w.Items.push_back({k, v});
    return ObjectToJson(w);
}

OrderedStringMap JsonHelper::DictionaryFromJson(const std::string& json) {
    OrderedStringMap map;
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
        std::string value = (v != item.end() && v->is_string()) ? v->get<std::string>() : std::string();
        Set(map, k->get<std::string>(), value);
    }
    return map;
}

}  // namespace Korvel::Variables::Utils
