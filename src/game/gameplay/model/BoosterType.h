#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Gameplay::Model {

// The booster kinds; each has its row in BoosterKinds.cpp. The name is the console's, the
// snapshot's and the interface objects'.
enum class BoosterType { Ninja = 0, Rabbit = 1, SpeedUp = 2 };
inline constexpr std::array<std::string_view, 3> BoosterTypeNames{"Ninja", "Rabbit", "SpeedUp"};
inline constexpr std::size_t BoosterTypeCount = BoosterTypeNames.size();

constexpr std::string_view ToString(BoosterType type) {
    const auto i = std::size_t(type);
    return i < BoosterTypeCount ? BoosterTypeNames[i] : BoosterTypeNames[0];
}

inline std::optional<BoosterType> BoosterTypeFromString(std::string_view name) {
    for (std::size_t i = 0; i < BoosterTypeCount; ++i)
        if (BoosterTypeNames[i] == name) return BoosterType(i);
    return std::nullopt;
}

}  // namespace Gameplay::Model
