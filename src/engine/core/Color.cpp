/*
 * Converts colours between float channels and hex text, one byte per channel.
 */
#include "engine/core/Color.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Cannot be a digit value, so FromHex can detect bad characters by sign.
    return -1;
}
// Clamps before scaling, so the result fits two hex digits; rounding lets bytes read by FromHex
// come back unchanged.
int Byte(float v) { return int(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f)); }
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave alpha at 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, about 0.502.
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::string Color::ToHex6() const { return fmt::format("{:02X}{:02X}{:02X}", Byte(R), Byte(G), Byte(B)); }
std::string Color::ToHex8() const { return ToHex6() + fmt::format("{:02X}", Byte(A)); }

}  // namespace Engine
