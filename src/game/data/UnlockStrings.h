#pragma once
#include "engine/scene/DataAsset.h"

#include <map>
#include <optional>
#include <string>

namespace Data {

// What each company level opens, announced by the level-up window.
class UnlockStrings : public Engine::DataAsset {
public:
    // Empty when the level opens nothing new.
    std::optional<std::string> GetUnlockedString(int companyLevel) const;

    void Set(std::map<int, std::string> levelUnlockStrings) { _levelUnlockStrings = std::move(levelUnlockStrings); }

private:
    std::map<int, std::string> _levelUnlockStrings;
};

}  // namespace Data
