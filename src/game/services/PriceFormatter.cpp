#include "game/services/PriceFormatter.h"
#include "game/utils/DecimalDigits.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace Services {

namespace {

using Culture = PriceFormatter::Culture;

// No-break space and narrow no-break space, the group separators of many cultures.
#define NBSP "\u00A0"
#define NNBSP "\u202F"

// Language is compared in lower case and Territory in upper case, so rows must be spelled that
// way.
struct CultureEntry {
    std::string_view Language;
    std::string_view Territory;  // empty: any territory of the language
    Culture Value;
};

// Territory-specific entries come before their language's general one.
const CultureEntry Cultures[] = {
    {"de", "CH", {"de-CH", ".", "\u2019"}},
    {"de", "LI", {"de-LI", ".", "\u2019"}},
    {"de", "AT", {"de-AT", ",", NBSP}},
    {"de", "", {"de", ",", "."}},
    {"fr", "CA", {"fr-CA", ",", NBSP}},
    {"fr", "", {"fr", ",", NNBSP}},
    {"es", "MX", {"es-MX", ".", ","}},
    {"es", "US", {"es-US", ".", ","}},
    {"es", "", {"es", ",", "."}},
    {"it", "CH", {"it-CH", ".", "\u2019"}},
    {"it", "", {"it", ",", "."}},
    {"nl", "", {"nl", ",", "."}},
    {"pt", "PT", {"pt-PT", ",", NBSP}},
    {"pt", "", {"pt", ",", "."}},
    {"ru", "", {"ru", ",", NBSP}},
    {"uk", "", {"uk", ",", NBSP}},
    {"pl", "", {"pl", ",", NBSP}},
    {"cs", "", {"cs", ",", NBSP}},
    {"sk", "", {"sk", ",", NBSP}},
    {"sv", "", {"sv", ",", NBSP}},
    {"nb", "", {"nb", ",", NBSP}},
    {"no", "", {"nb", ",", NBSP}},
    {"fi", "", {"fi", ",", NBSP}},
    {"da", "", {"da", ",", "."}},
    {"tr", "", {"tr", ",", "."}},
    {"id", "", {"id", ",", "."}},
    {"el", "", {"el", ",", "."}},
    {"ro", "", {"ro", ",", "."}},
};

#undef NBSP
#undef NNBSP

// Plain ASCII arithmetic, so the result does not depend on the C locale as std::tolower would.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

Culture& Current() {
    static Culture current = PriceFormatter::CultureFromEnvironment();
    return current;
}

std::atomic<PriceFormatter::Notation>& NotationSwitch() {
    static std::atomic<PriceFormatter::Notation> notation{PriceFormatter::Notation::Letters};
    return notation;
}

// A fixed buffer: every text of the format fits, so the result string is built once.
class Writer {
public:
    // Bytes past the end of the buffer are dropped silently, never written.
    void Put(char c) {
        if (_len < sizeof _buf) _buf[_len++] = c;
    }
    void Put(std::string_view s) {
        size_t n = s.size() < sizeof _buf - _len ? s.size() : sizeof _buf - _len;
        std::memcpy(_buf + _len, s.data(), n);
        _len += n;
    }
    std::string Take() const { return std::string(_buf, _len); }

private:
    char _buf[64];
    size_t _len = 0;
};

enum class Decimals { None, Two, UpToTwo };

// The C# patterns the format is written in: "n0" (None with grouping), "0.00" (Two) and
// ".##" (UpToTwo: trailing zeros and a bare point dropped).
void WriteNumber(Writer& out, double value, Decimals decimals, bool grouping, const Culture& culture) {
    // Going through 15 significant digits before rounding makes 1.005 the digits 1005, which round
    // to 1.01.
    auto d = Utils::DecimalDigits::OfReal(value, 15);
    d.RoundToDecimals(decimals == Decimals::None ? 0 : 2);

    int intDigits = d.Scale > 0 ? d.Scale : 0;
    if (intDigits == 0) out.Put('0');
    for (int i = 0; i < intDigits; ++i) {
        // A separator goes where the digits left are a multiple of three. The one caller that
        // groups passes values below 1000, so it shows only when 999.5 or more rounds up: 1000 has
        // four digits, and at i = 1 three are left, giving "1,000" in English.
        if (grouping && i > 0 && (intDigits - i) % 3 == 0) out.Put(culture.GroupSeparator);
        out.Put(d.At(i));
    }

    // UpToTwo writes just the digits held after the point: 1.5 has Count 2 and Scale 1, so one
    // decimal; 2 has none, so the separator is left out as well.
    int fraction = 0;
    if (decimals == Decimals::Two)
        fraction = 2;
    else if (decimals == Decimals::UpToTwo)
        fraction = d.Count - d.Scale > 0 ? d.Count - d.Scale : 0;
    if (fraction == 0) return;
    out.Put(culture.DecimalSeparator);
    for (int k = 0; k < fraction; ++k) out.Put(d.At(d.Scale + k));
}

// The digits of `d` with `intDigits` of them before the point, then two decimals (fixed) or
// up to two with trailing zeros dropped; `d` is already rounded to those two.
void WriteMantissa(Writer& out, const Utils::DecimalDigits& d, int intDigits, bool fixedDecimals, const Culture& culture) {
    for (int i = 0; i < intDigits; ++i) out.Put(d.At(i));
    int fraction = fixedDecimals ? 2 : (d.Count - intDigits > 0 ? d.Count - intDigits : 0);
    if (fraction == 0) return;
    out.Put(culture.DecimalSeparator);
    for (int k = 0; k < fraction; ++k) out.Put(d.At(intDigits + k));
}

void WriteExponent(Writer& out, int exponent) {
    out.Put('e');
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + exponent % 10);
        exponent /= 10;
    } while (exponent > 0 && n < int(sizeof digits));
    while (n > 0) out.Put(digits[--n]);
}

// Scientific: one digit before the point ("1.23e15"). Engineering: the exponent a multiple of
// three, one to three digits before the point ("123e12"). Both with the letters' two decimals,
// and rounding that carries into a new power moves to it (999,999 is "1e6", not "1000e3").
void WriteWithExponent(Writer& out, double price, bool engineering, bool fixedDecimals, const Culture& culture) {
    auto d = Utils::DecimalDigits::OfReal(price, 15);
    int exponent = 0;
    int intDigits = 1;
    for (int pass = 0; pass < 2; ++pass) {  // a second pass only after a carry
        const int power = d.Scale - 1;
        exponent = engineering ? power - power % 3 : power;
        intDigits = d.Scale - exponent;
        const int scaleBefore = d.Scale;
        d.RoundAt(intDigits + 2);
        d.TrimZeros();
        if (d.Scale == scaleBefore) break;
    }
    WriteMantissa(out, d, intDigits, fixedDecimals, culture);
    WriteExponent(out, exponent);
}

}  // namespace

void PriceFormatter::SetNotation(Notation notation) { NotationSwitch().store(notation, std::memory_order_relaxed); }

PriceFormatter::Notation PriceFormatter::CurrentNotation() { return NotationSwitch().load(std::memory_order_relaxed); }

PriceFormatter::Notation PriceFormatter::NotationFromInt(int value) {
    return value > 0 && value < NotationCount ? Notation(value) : Notation::Letters;
}

std::string PriceFormatter::FormatPrice(double price, bool fixedDecimals) {
    return FormatPrice(price, fixedDecimals, Current());
}

std::string PriceFormatter::FormatPrice(double price, bool fixedDecimals, const Culture& culture) {
    // `!(price > 0)` also sends NaN to the harmless "0".
    if (!(price > 0)) return std::string("0");
    if (price > 1e307) return std::string("\u221E");

    Writer out;
    const Decimals shortDecimals = fixedDecimals ? Decimals::Two : Decimals::UpToTwo;
    if (price < 1000) {
        if (fixedDecimals)
            WriteNumber(out, price, Decimals::Two, false, culture);
        else
            WriteNumber(out, price, Decimals::None, true, culture);
    } else if (const Notation notation = CurrentNotation(); notation != Notation::Letters) {
        WriteWithExponent(out, price, notation == Notation::Engineering, fixedDecimals, culture);
    } else if (price < 1000000) {
        WriteNumber(out, price / 1000, shortDecimals, false, culture);
        out.Put('K');
    } else if (price < 1000000000) {
        WriteNumber(out, price / 1000000, shortDecimals, false, culture);
        out.Put('M');
    } else {
        // The step is chosen on the unrounded value, so 999.999 of a step shows as 1000.
        double v = price / 1e9;
        int n = 0;
        while (v >= 1000) {
            v /= 1000;
            ++n;
        }
        constexpr int letters = int(AvailableCharacters.size());
        if (n >= letters * letters) n = letters * letters - 1;  // unreachable below 1e307
        WriteNumber(out, v, shortDecimals, false, culture);
        out.Put(AvailableCharacters[size_t(n / letters)]);
        out.Put(AvailableCharacters[size_t(n % letters)]);
    }
    return out.Take();
}

const PriceFormatter::Culture& PriceFormatter::CurrentCulture() { return Current(); }

// Copies the views but not their text, which must stay alive until the culture is replaced.
void PriceFormatter::SetCultureForTests(const Culture& culture) { Current() = culture; }

void PriceFormatter::ResetCulture() { Current() = CultureFromEnvironment(); }

const PriceFormatter::Culture& PriceFormatter::CultureFromLocaleName(std::string_view name) {
    // language[_territory][.codeset][@modifier]; "C" and "POSIX" are English.
    size_t langEnd = name.find_first_of("_-.@");
    std::string_view language = name.substr(0, langEnd);
    std::string_view territory;
    // Only an underscore or hyphen starts a territory; "fr@euro" leaves it empty and so takes the
    // general French row.
    if (langEnd != std::string_view::npos && (name[langEnd] == '_' || name[langEnd] == '-')) {
        std::string_view rest = name.substr(langEnd + 1);
        territory = rest.substr(0, rest.find_first_of(".@"));
    }
    // Turns away "C", "POSIX" and an empty name before the table is searched.
    if (language.size() < 2 || language.size() > 3) return English;

    // The first matching row wins. "de_CH" stops at the CH row, while "de_BE" passes the three
    // territory rows and ends at the general German one, which is why that row must come last.
    for (const CultureEntry& e : Cultures) {
        if (e.Language.size() != language.size()) continue;
        bool same = true;
        for (size_t i = 0; i < language.size(); ++i) same = same && Lower(language[i]) == e.Language[i];
        if (!same) continue;
        if (!e.Territory.empty()) {
            if (territory.size() != e.Territory.size()) continue;
            bool sameTerritory = true;
            for (size_t i = 0; i < territory.size(); ++i)
                sameTerritory = sameTerritory && Upper(territory[i]) == e.Territory[i];
            if (!sameTerritory) continue;
        }
        return e.Value;
    }
    return English;
}

const PriceFormatter::Culture& PriceFormatter::CultureFromEnvironment() {
    // The POSIX order of precedence for the numeric category; empty values do not count.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: if its name is unknown the answer is
        // English, and the later variables are not tried.
        if (value && *value) return CultureFromLocaleName(value);
    }
    return English;
}

}  // namespace Services
