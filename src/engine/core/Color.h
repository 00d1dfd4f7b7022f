#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // Six hex digits, upper case, no '#': the form of rich-text colour tags.
    std::string ToHex6() const;
    std::string ToHex8() const;

    bool operator==(const Color&) const = default;
};

}  // namespace Engine
