/*
 * Fills label patterns such as "{0:N2}" with values. FormatList splits the pattern into text and
 * items and passes each item's argument and format to FormatValue, which picks general, standard
 * or custom notation. Numbers become DecimalDigits, are shifted and rounded there, and only then
 * are written with the current culture's separators. A custom format is walked twice by the same
 * code, first to count its placeholders and then to write the output, so both passes agree on what
 * each character means.
 */
#include "game/utils/LabelFormat.h"
#include "game/utils/DecimalDigits.h"

#include "engine/core/Log.h"
#include "game/services/PriceFormatter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Utils {

namespace {

// Fifteen digits survive the trip through a double and hide its binary noise: 0.1 + 0.2 reads 0.3.
constexpr int Significant = 15;
// A float holds about 7 digits: 0.35f is 0.3499999940... and shows as the 0.35 it was written as.
constexpr int FloatSignificant = 7;

using Digits = DecimalDigits;

const Services::PriceFormatter::Culture& Culture() { return Services::PriceFormatter::CurrentCulture(); }

bool IsNegative(const LabelFormat::Arg& v) {
    // signbit is also true for -0.0, and a small negative may round to zero, so code that writes a
    // minus from this checks the digits for zero first.
    return v.GetKind() == LabelFormat::Arg::Kind::Integer ? v.Integer() < 0 : std::signbit(v.Real());
}

Digits DigitsOf(const LabelFormat::Arg& v) {
    using Kind = LabelFormat::Arg::Kind;
    if (v.GetKind() == Kind::Integer) return Digits::OfInteger(v.Integer());
    return Digits::OfReal(v.Real(), v.GetKind() == Kind::Float ? FloatSignificant : Significant);
}

// Fixed notation of already rounded digits: every integer digit, then `minDecimals` to
// `maxDecimals` fraction digits, grouped when asked.
void WriteFixed(std::string& out, const Digits& d, int minDecimals, bool grouping) {
    const int intDigits = d.Scale > 0 ? d.Scale : 0;
    if (intDigits == 0) out += '0';
    for (int i = 0; i < intDigits; ++i) {
        // A separator goes wherever a multiple of three digits remains: with 7 digits that is
        // before the second and the fifth, as in 1,234,567.
        if (grouping && i > 0 && (intDigits - i) % 3 == 0) out += Culture().GroupSeparator;
        // At gives '0' past the stored digits, which puts back the trimmed zeros: 1200 is stored
        // as 12 with scale 4.
        out += d.At(i);
    }
    // A negative scale adds leading zeros: 0.05 has one digit and scale -1, so two fraction digits
    // are written, 0 and 5.
    int fraction = d.Count - d.Scale > 0 ? d.Count - d.Scale : 0;
    if (fraction < minDecimals) fraction = minDecimals;
    if (fraction == 0) return;
    out += Culture().DecimalSeparator;
    for (int k = 0; k < fraction; ++k) out += d.At(d.Scale + k);
}

void WriteExponent(std::string& out, int exponent) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in E+05.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

// "G": `precision` significant digits, scientific when the exponent is -5 or less or not
// below the precision.
std::string General(const LabelFormat::Arg& v, int precision) {
    using Kind = LabelFormat::Arg::Kind;
    if (v.GetKind() != Kind::Integer) {
        const double r = v.Real();
        if (std::isnan(r)) return "NaN";
        if (std::isinf(r)) return r > 0 ? "Infinity" : "-Infinity";
    }
    Digits d = DigitsOf(v);
    // Without a precision, integers get 19 digits, the most an int64_t has, so they are neither
    // rounded nor shown in scientific form.
    if (precision <= 0) precision = v.GetKind() == Kind::Float ? 7 : v.GetKind() == Kind::Double ? Significant : 19;
    // Rounding comes before the exponent is read, because a carry can raise it: 999.9 at three
    // digits becomes 1E+03.
    d.RoundToSignificant(precision);
    std::string out;
    if (d.IsZero()) return "0";
    if (IsNegative(v)) out += '-';
    const int exponent = d.Scale - 1;
    // With 15 digits, 0.0001 has exponent -4 and stays fixed, while 0.00001 reads 1E-05 and 1e15
    // reads 1E+15.
    if (exponent > -5 && exponent < precision) {
        WriteFixed(out, d, 0, false);
        return out;
    }
    out += d.At(0);
    if (d.Count > 1) {
        out += Culture().DecimalSeparator;
        for (int k = 1; k < d.Count; ++k) out += d.At(k);
    }
    WriteExponent(out, exponent);
    return out;
}

bool IsStandardFormat(std::string_view f) {
    // A standard format is one ASCII letter with at most two digits, such as "N0" or "F2".
    // Anything else, "0.0" for instance, is treated as custom.
    if (f.empty() || f.size() > 3) return false;
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i] < '0' || f[i] > '9') return false;
    return true;
}

std::string Standard(const LabelFormat::Arg& v, std::string_view f) {
    using Kind = LabelFormat::Arg::Kind;
    const char letter = char(f[0] >= 'a' ? f[0] - 'a' + 'A' : f[0]);
    // -1 stands for no precision given, which differs from an explicit 0: "F" shows two decimals,
    // "F0" none.
    int precision = -1;
    if (f.size() > 1) std::from_chars(f.data() + 1, f.data() + f.size(), precision);
    if (letter == 'G') return General(v, precision);
    // Infinity and NaN have no digits to round, so they are written as words.
    if (v.GetKind() != Kind::Integer && !std::isfinite(v.Real())) return General(v, 0);
    Digits d = DigitsOf(v);
    std::string out;
    switch (letter) {
        case 'D': {
            // Only integers can be padded this way; a real value leaves the switch, is logged and
            // falls back to general notation.
            if (v.GetKind() != Kind::Integer) break;
            const int width = precision < 0 ? 0 : precision;
            if (v.Integer() < 0) out += '-';
            // The scale is the number of integer digits, so 42 with "D5" gets three zeros and
            // reads 00042. The sign is already out, which puts it before the padding.
            for (int i = d.Scale; i < width; ++i) out += '0';
            WriteFixed(out, d, 0, false);
            if (d.IsZero() && width > 0) out.pop_back();  // the padding already wrote the zero
            return out;
        }
        case 'F':
        case 'N':
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            // The shift must precede the rounding, since decimals are counted on the percentage:
            // 0.1234 with "P1" becomes 12.34 and then 12.3 %.
            if (letter == 'P') d.Shift(2);
            d.RoundToDecimals(decimals);
            // Testing after the rounding avoids a negative zero: -0.004 with "F2" reads 0.00.
            if (IsNegative(v) && !d.IsZero()) out += '-';
            WriteFixed(out, d, decimals, letter != 'F');
            if (letter == 'P') out += " %";
            return out;
        }
        default:
            break;
    }
    Engine::Log::Error("Label format - unknown number format \"{}\"", f);
    return General(v, 0);
}

// One section of a custom format, e.g. "#,##0.0#" or "0%".
struct CustomSection {
    std::string_view Text;
    int IntPlaceholders = 0;
    int MinIntDigits = 0;      // from the first '0' before the point to the last placeholder
    int DecimalPlaceholders = 0;
    int MinDecimals = 0;       // up to the last '0' after the point
    bool Grouping = false;
    int Shift = 0;             // powers of ten from % and ‰, minus three per scaling comma
    bool AnyPlaceholder = false;
};

// Walks a section's characters, calling `literal` for text and `placeholder` for 0 and #,
// and the point and commas through `point` and `comma`.
template <typename Visitor>
void WalkSection(std::string_view s, Visitor& visit) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            // A backslash makes the next character plain text; at the end of the section it writes
            // nothing.
            if (i + 1 < s.size()) visit.Literal(s.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            size_t close = s.find(c, i + 1);
            // A quote that is never closed runs to the end of the section.
            if (close == std::string_view::npos) close = s.size();
            visit.Literal(s.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '0' || c == '#') {
            visit.Placeholder(c);
        } else if (c == '.') {
            visit.Point();
        } else if (c == ',') {
            visit.Comma();
        } else if (c == '%') {
            visit.Percent(2);
            visit.Literal(s.substr(i, 1));
        } else if (s.compare(i, 3, "\u2030") == 0) {
            visit.Percent(3);
            visit.Literal(s.substr(i, 3));
            i += 2;
        } else {
            visit.Literal(s.substr(i, 1));
        }
    }
}

// First pass over a section: gathers the counts that Writer needs before it can place a digit.
// Finish must be called after the walk, because trailing commas and the minimum of integer digits
// are settled only there. For "#,##0.0#" it finds four integer placeholders, at least one integer
// digit, two decimals of which one is required, and grouping.
struct Analyzer {
    CustomSection& S;
    bool AfterPoint = false;
    int PendingCommas = 0;  // commas since the last integer placeholder

    void Literal(std::string_view) {}
    void Placeholder(char c) {
        S.AnyPlaceholder = true;
        if (AfterPoint) {
            ++S.DecimalPlaceholders;
            if (c == '0') S.MinDecimals = S.DecimalPlaceholders;
            return;
        }
        // A comma between integer placeholders asks for grouping. One with no placeholder after it
        // is still pending at the point or the end, where it scales instead.
        if (PendingCommas > 0 && S.IntPlaceholders > 0) S.Grouping = true;
        PendingCommas = 0;
        if (c == '0' && FirstZero < 0) FirstZero = S.IntPlaceholders;
        ++S.IntPlaceholders;
    }
    void Point() {
        if (AfterPoint) return;
        S.Shift -= 3 * PendingCommas;  // commas right before the point scale by 1000
        PendingCommas = 0;
        AfterPoint = true;
    }
    void Comma() {
        if (!AfterPoint) ++PendingCommas;
    }
    void Percent(int powers) { S.Shift += powers; }
    void Finish() {
        // With "0,," two commas are left, so the shift is -6 and 2400000 reads 2.
        if (!AfterPoint) S.Shift -= 3 * PendingCommas;
        // From the first '0' on, every integer placeholder counts as required: "0##" needs three
        // digits.
        S.MinIntDigits = FirstZero < 0 ? 0 : S.IntPlaceholders - FirstZero;
    }
    int FirstZero = -1;
};

// Second pass: writes literals where they stand and hands the digits out to the placeholders from
// left to right. IntDigits and ShownDecimals must be set before the walk.
struct Writer {
    const CustomSection& S;
    const Digits& D;
    std::string& Out;
    int IntDigits = 0;   // digits the integer part shows
    int ShownDecimals = 0;
    int IntIndex = 0;    // integer placeholders met so far
    int DecIndex = 0;
    bool AfterPoint = false;

    void Literal(std::string_view text) { Out += text; }
    void Placeholder(char) {
        if (AfterPoint) {
            // Placeholders beyond the decimals to show write nothing, so 2.5 with "0.0#" stays
            // 2.5.
            if (DecIndex < ShownDecimals) Out += D.At(D.Scale + DecIndex);
            ++DecIndex;
            return;
        }
        // The first placeholder also takes the digits the format has no room for.
        int from = IntIndex - (S.IntPlaceholders - IntDigits);
        int to = from + 1;
        // For 123 in "0" the first placeholder writes digits 0 to 2. For 42 in "###" its range is
        // empty, and the other two write 4 and 2.
        if (IntIndex == 0) from = 0;
        for (int k = from < 0 ? 0 : from; k < to; ++k) {
            if (S.Grouping && k > 0 && (IntDigits - k) % 3 == 0) Out += Culture().GroupSeparator;
            // Digits left of the value's first one are the zero padding.
            const int digitIndex = k - (IntDigits - (D.Scale > 0 ? D.Scale : 0));
            // For 42 in "0000" four digits are shown and the value has two, so the first two
            // indexes are negative and give zeros.
            Out += digitIndex >= 0 ? D.At(digitIndex) : '0';
        }
        ++IntIndex;
    }
    void Point() {
        if (AfterPoint) return;
        AfterPoint = true;
        // The separator is left out when no decimal follows: 5 with "0.##" reads 5.
        if (ShownDecimals > 0) Out += Culture().DecimalSeparator;
    }
    void Comma() {}
    void Percent(int) {}
};

std::string Custom(const LabelFormat::Arg& v, std::string_view format) {
    using Kind = LabelFormat::Arg::Kind;
    if (v.GetKind() != Kind::Integer && !std::isfinite(v.Real())) return General(v, 0);

    // Up to three sections: positive; negative; zero. Separators inside quotes do not count.
    std::string_view sections[3];
    int sectionCount = 0;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= format.size(); ++i) {
        // One extra pass beyond the end sees a semicolon, which closes the last section like the
        // others.
        const char c = i < format.size() ? format[i] : ';';
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == ';' || i == format.size()) {
            // Sections after the third are ignored.
            if (sectionCount < 3) sections[sectionCount++] = format.substr(start, i - start);
            start = i + 1;
        }
    }

    const bool negative = IsNegative(v);
    // A negative value uses the second section only if that has text; otherwise the first serves
    // and a minus is added later.
    int index = negative && sectionCount >= 2 && !sections[1].empty() ? 1 : 0;

    // Shifting comes before rounding because the decimals are counted on the scaled value. A
    // section without placeholders leaves the digits unrounded, as it shows none of them.
    auto prepare = [&](int sectionIndex, CustomSection& section, Digits& digits) {
        section = CustomSection{};
        section.Text = sections[sectionIndex];
        Analyzer analyzer{section};
        WalkSection(section.Text, analyzer);
        analyzer.Finish();
        digits = DigitsOf(v);
        digits.Shift(section.Shift);
        if (section.AnyPlaceholder) digits.RoundToDecimals(section.DecimalPlaceholders);
    };
    CustomSection section;
    Digits digits;
    prepare(index, section, digits);
    // Zero is tested after rounding, so 0.004 with "0.00;-0.00;none" reads none. The digits are
    // then prepared anew from the value, because the third section has its own shift and decimals.
    if (digits.IsZero() && sectionCount >= 3 && !sections[2].empty()) {
        index = 2;
        prepare(index, section, digits);
    }

    std::string out;
    // Only the first section writes a sign; the negative section spells its own.
    if (index == 0 && negative && !digits.IsZero() && section.AnyPlaceholder) out += '-';
    Writer writer{section, digits, out};
    const int valueIntDigits = digits.Scale > 0 ? digits.Scale : 0;
    // The value's own digits or the required zeros, whichever are more, so a large number is never
    // cut to the width of the format.
    writer.IntDigits = valueIntDigits > section.MinIntDigits ? valueIntDigits : section.MinIntDigits;
    // Without an integer placeholder nothing could write these digits: 12.5 with ".00" shows only
    // the fraction.
    if (section.IntPlaceholders == 0) writer.IntDigits = 0;
    const int fraction = digits.Count - digits.Scale > 0 ? digits.Count - digits.Scale : 0;
    writer.ShownDecimals = fraction > section.MinDecimals ? fraction : section.MinDecimals;
    WalkSection(section.Text, writer);
    return out;
}

}  // namespace

std::string LabelFormat::FormatValue(const Arg& value, std::string_view format) {
    // Text is returned as it is, whatever the format says.
    if (value.GetKind() == Arg::Kind::Text) return std::string(value.Text());
    if (format.empty()) return General(value, 0);
    if (IsStandardFormat(format)) return Standard(value, format);
    return Custom(value, format);
}

std::string LabelFormat::FormatList(std::string_view pattern, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(pattern.size());  // short labels stay in the string itself, with no heap
    // Any malformed item gives back the whole pattern unchanged, and the output built so far is
    // dropped.
    auto fail = [&](const char* why) {
        Engine::Log::Error("Label format - {} in \"{}\"", why, pattern);
        return std::string(pattern);
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail("a lone '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The item ends at the first closing brace, so a number format cannot contain one.
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return fail("an unclosed '{'");
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is split off before the comma is looked for; otherwise the comma in
        // "{0:#,##0}" would be taken for an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            // The whole text must be a number; leftover characters after it are refused as well.
            if (ec != std::errc() || p != a.data() + a.size()) return fail("a bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        size_t argIndex = 0;
        // The index type is unsigned, so from_chars rejects a minus sign.
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), argIndex);
        if (item.empty() || ec != std::errc() || p != item.data() + item.size()) return fail("a bad argument index");
        if (argIndex >= args.size()) return fail("an argument index past the arguments");
        std::string value = FormatValue(*(args.begin() + argIndex), format);
        const size_t width = size_t(std::abs(alignment));
        // A positive alignment pads on the left and a negative one on the right: 42 in "{0,5}"
        // gets three spaces before it. The width is counted in bytes, and longer values are not
        // cut.
        if (alignment > 0 && value.size() < width) out.append(width - value.size(), ' ');
        out += value;
        if (alignment < 0 && value.size() < width) out.append(width - value.size(), ' ');
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

}  // namespace Utils
