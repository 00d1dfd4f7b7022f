/*
 * Appends JSON text directly to a caller's string. One flag, _needComma, tracks whether the next
 * item needs a comma, so no nesting stack is kept and callers must pair Begin with End and Key
 * with a value themselves. Strings are escaped in place, and those with broken UTF-8 go through
 * DumpJson.
 */
#include "engine/core/JsonWriter.h"

#include "engine/core/Json.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF): the text
// the document writer copies through unchanged.
bool IsValidUtf8(std::string_view s) {
    // i stands on the first byte of a sequence at the top of each pass.
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        // Allowed range of the second byte, narrowed below for four lead bytes.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            // E0 9F BF would spell U+07FF in three bytes though two suffice, so it is refused. ED
            // A0 would begin the surrogates.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and anything from F5 up cannot start a sequence.
            return false;
        }
        // Must come before the reads below, which would pass the end on a cut-off sequence.
        if (n - i < len) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < lo || second > hi) return false;
        for (size_t k = 2; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < 0x80 || c > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

}  // namespace

// Runs before each key and value. In [1,2] the bracket clears the flag, 1 sets it, and 2 therefore
// gets the comma.
void JsonWriter::Separate() {
    if (_needComma) _out.push_back(',');
    _needComma = true;
}

void JsonWriter::BeginObject() {
    Separate();
    _out.push_back('{');
    _needComma = false;
}

void JsonWriter::EndObject() {
    _out.push_back('}');
    // The closed object counts as a finished item; an empty one would otherwise leave the flag
    // cleared and [{},{}] would lose its comma.
    _needComma = true;
}

void JsonWriter::BeginArray() {
    Separate();
    _out.push_back('[');
    _needComma = false;
}

void JsonWriter::EndArray() {
    _out.push_back(']');
    _needComma = true;
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    AppendString(_out, name);
    _out.push_back(':');
    // The value after the colon must not get a comma.
    _needComma = false;
}

void JsonWriter::Null() {
    Separate();
    _out.append("null");
}

void JsonWriter::Bool(bool value) {
    Separate();
    _out.append(value ? "true" : "false");
}

void JsonWriter::Int(std::int64_t value) {
    Separate();
    // The longest value, the smallest 64-bit integer, takes 20 characters with its sign.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _out.append(buffer, size_t(end - buffer));
}

void JsonWriter::UInt(std::uint64_t value) {
    Separate();
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _out.append(buffer, size_t(end - buffer));
}

void JsonWriter::Double(double value) {
    Separate();
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) {
        _out.append("null");
        return;
    }
    // The document writer's own number formatting, so both give the same bytes.
    char buffer[64];
    char* end = ::nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, size_t(end - buffer));
}

void JsonWriter::String(std::string_view value) {
    Separate();
    AppendString(_out, value);
}

// The text goes in unchecked, so it must be one complete JSON value.
void JsonWriter::Raw(std::string_view json) {
    Separate();
    _out.append(json);
}

void JsonWriter::AppendString(std::string& out, std::string_view value) {
    // Pure ASCII is valid UTF-8, so most of the validation work is skipped for it.
    bool ascii = true;
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii && !IsValidUtf8(value)) {
        // Rare: the document writer replaces the broken sequences; let it.
        out.append(DumpJson(Json(std::string(value))));
        // DumpJson has already written the quotes and escapes.
        return;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    size_t plain = 0;  // start of the run not yet copied
    for (size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // The unsigned cast matters: bytes of 0x80 and up stay in the plain run instead of looking
        // like control characters.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // For a"b this copies a, the switch writes the escaped quote, and the final append adds b.
        out.append(value.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\b': out.append("\\b"); break;
            case '\t': out.append("\\t"); break;
            case '\n': out.append("\\n"); break;
            case '\f': out.append("\\f"); break;
            case '\r': out.append("\\r"); break;
            default: {
                const char escaped[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    // Copies the tail, or the whole text when nothing was escaped.
    out.append(value.data() + plain, value.size() - plain);
    out.push_back('"');
}

}  // namespace Engine
