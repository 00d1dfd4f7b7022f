/*
 * Turns the flag set into JSON text and back.
 */
#include "game/ui/utils/GenericStorage.h"

#include "engine/core/Json.h"
#include "game/variables/JsonHelper.h"

namespace UI::Utils {

using Korvel::Variables::Utils::JsonHelper;

void GenericStorage::WriteStringValue(std::string& out) {
    // The set has no fixed order, so equal sets may be written as different texts.
    _data.Flags.assign(_flags.begin(), _flags.end());
    out.clear();
    Engine::AppendJson(out, _data);
}

void GenericStorage::SetStringValue(const std::string& value) {
    auto data = JsonHelper::ObjectFromJson<Data>(value);
    // Replaces the whole set, dropping flags not in the text and merging duplicates.
    _flags = std::unordered_set<std::string>(data.Flags.begin(), data.Flags.end());
}

}  // namespace UI::Utils
