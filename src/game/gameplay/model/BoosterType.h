/*
 * Names the boosters and maps them to text and back; parsing compares against ToString, so both
 * directions share one spelling.
 */
#pragma once
#include <optional>
#include <string_view>

namespace Gameplay::Model {

enum class BoosterType { Ninja = 0, Rabbit = 1, SpeedUp = 2 };

constexpr std::string_view ToString(BoosterType type) {
    switch (type) {
        case BoosterType::Ninja: return "Ninja";
        case BoosterType::Rabbit: return "Rabbit";
        case BoosterType::SpeedUp: return "SpeedUp";
    }
    return "Ninja";
}

inline std::optional<BoosterType> BoosterTypeFromString(std::string_view name) {
    // A new booster must join this list too, or its name parses to nullopt.
    for (BoosterType t : {BoosterType::Ninja, BoosterType::Rabbit, BoosterType::SpeedUp})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

}  // namespace Gameplay::Model
