/*
 * Turns bytes into padded base64 text and back, keeping no state between calls. Encoding packs
 * three bytes into a 24-bit number and cuts it into four 6-bit indexes into Alphabet. Decoding
 * looks each character up in Values, the reverse table built at compile time, and shifts the
 * indexes back into such a number.
 */
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace Engine {
namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> Reverse() {
    std::array<int8_t, 256> r{};
    // -1 marks a character outside the alphabet; real indexes run from 0 to 63, so the sign alone
    // tells them apart.
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    return r;
}
constexpr auto Values = Reverse();
}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += Alphabet[n >> 6 & 63];
        out += Alphabet[n & 63];
    }
    // One or two bytes are left. The single byte 77 (M) gives indexes 19 and 16, so the text is
    // TQ==.
    if (const size_t rest = bytes.size() - i) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += rest == 2 ? Alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            // A group needs two characters before padding, as one carries only 6 bits. TWE== is
            // refused because 3 + 2 exceeds 4.
            if (count < 2 || ++padding + count > 4) return std::nullopt;
            continue;
        }
        const int v = Values[static_cast<unsigned char>(c)];
        if (v < 0 || padding) return std::nullopt;  // nothing may follow the padding
        group = group << 6 | uint32_t(v);
        if (++count == 4) {
            out += char(group >> 16 & 255);
            out += char(group >> 8 & 255);
            out += char(group & 255);
            group = 0;
            count = 0;
        }
    }
    if (padding) {
        if (count + padding != 4) return std::nullopt;
        // Moves a short group up to its full 24 bits. For TQ== the group is 19 * 64 + 16 = 1232;
        // shifted by 12, its top byte is 77 again.
        group <<= 6 * padding;
        out += char(group >> 16 & 255);
        if (count == 3) out += char(group >> 8 & 255);
    } else if (count) {
        return std::nullopt;  // cut off inside a group
    }
    return out;
}

}  // namespace Engine
