/*
 * Looks up unlock text by exact company level, without falling back to lower levels.
 */
#include "game/data/UnlockStrings.h"

namespace Data {

std::optional<std::string> UnlockStrings::GetUnlockedString(int companyLevel) const {
    auto it = _levelUnlockStrings.find(companyLevel);
    if (it == _levelUnlockStrings.end()) return std::nullopt;
    return it->second;
}

}  // namespace Data
