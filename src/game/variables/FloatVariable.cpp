#include "game/variables/FloatVariable.h"

#include "game/variables/VariableErrors.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Korvel::Variables {

std::string FloatVariable::ToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    // %g rules with 7 digits match the invariant general form: fixed point for exponents
    // from -5 up to 6, trailing zeros dropped, a two-digit exponent otherwise.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string out(buf, ec == std::errc() ? end : buf);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

float FloatVariable::Parse(std::string_view text) {
    auto formatError = [&] {
        return FormatError(fmt::format("Input string {} was not in a correct format", QuoteForMessage(text)));
    };
    std::string_view t = TrimWhiteSpace(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (EqualsIgnoreCase(t, "Infinity"))
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (EqualsIgnoreCase(t, "NaN")) return std::numeric_limits<float>::quiet_NaN();
    // Only a digit or the decimal point may start the number itself ("inf", "0x1p3" are not ours).
    if (t.empty() || !((t.front() >= '0' && t.front() <= '9') || t.front() == '.')) throw formatError();

    const char* first = t.data();
    const char* last = t.data() + t.size();
    float value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range && ptr == last) {
        // Tiny values read as zero or a subnormal; only a magnitude past the float range fails.
        double wide = 0;
        auto [wptr, wec] = std::from_chars(first, last, wide, std::chars_format::general);
        if (wec != std::errc() || wptr != last || std::abs(wide) > std::numeric_limits<float>::max())
            throw OverflowError(
                fmt::format("Value {} was either too large or too small for a Single", QuoteForMessage(text)));
        value = static_cast<float>(wide);
    } else if (ec != std::errc() || ptr != last) {
        throw formatError();
    }
    return negative ? -value : value;
}

void FloatVariable::SyncValue() {
    auto remote = FetchRemoteValue(RemoteSettingsId);
    if (!remote) return;
    float value = 0;
    try {
        value = Parse(remote->StringValue);
    } catch (const std::exception& e) {
        Engine::Log::Error("{}Variable \"{}\" got a remote value that is not a number: {}", RemoteConfigTag, Name(),
                           e.what());
        return;
    }
    HandleValueChange(value, false);
}

}  // namespace Korvel::Variables
