/*
 * Converts a 32-bit integer variable to and from decimal text and syncs it from the remote
 * configuration. Parse splits off the sign, checks the digits, then checks the range.
 */
#include "game/variables/IntVariable.h"

#include "game/variables/VariableErrors.h"

#include <fmt/format.h>

#include <charconv>

namespace Korvel::Variables {

std::string IntVariable::ToText(int32_t value) { return std::to_string(value); }

int32_t IntVariable::Parse(std::string_view text) {
    std::string_view t = TrimWhiteSpace(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Starts false for empty text, so "" and a lone "-" are refused. A second sign, as in "--5",
    // fails the digit test.
    bool digitsOnly = !t.empty();
    for (char c : t) digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (!digitsOnly)
        throw FormatError(fmt::format("Input string {} was not in a correct format", QuoteForMessage(text)));

    // Read the magnitude wide so that -2147483648 fits before the sign is applied.
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
    const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    // The error code is tested as well because from_chars leaves magnitude at 0 when the digits
    // exceed 64 bits, and 0 would pass the limit.
    if (ec == std::errc::result_out_of_range || magnitude > limit)
        throw OverflowError(
            fmt::format("Value {} was either too large or too small for an Int32", QuoteForMessage(text)));
    if (ec != std::errc() || ptr != t.data() + t.size())
        throw FormatError(fmt::format("Input string {} was not in a correct format", QuoteForMessage(text)));
    // Negated in 64 bits, since 2147483648 has no positive int32_t form.
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

void IntVariable::SyncValue() {
    SyncFromRemote([](const Engine::RemoteConfigValue& v) { return v.Low32Value(); });
}

}  // namespace Korvel::Variables
