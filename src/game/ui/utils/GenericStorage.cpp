#include "game/ui/utils/GenericStorage.h"

#include "game/variables/JsonHelper.h"

namespace UI::Utils {

using Korvel::Variables::Utils::JsonHelper;

std::string GenericStorage::GetStringValue() {
    _data.Flags.assign(_flags.begin(), _flags.end());
    return JsonHelper::ObjectToJson(_data);
}

void GenericStorage::SetStringValue(const std::string& value) {
    auto data = JsonHelper::ObjectFromJson<Data>(value);
    _flags = std::unordered_set<std::string>(data.Flags.begin(), data.Flags.end());
}

}  // namespace UI::Utils
