/*
 * Builds and rounds decimal digit strings, so that rounding works on the written digits and not on
 * binary fractions. OfReal and OfInteger fill the digits and the scale without the sign, which
 * callers must keep themselves. Each ends in TrimZeros, as does RoundAt whenever it leaves digits
 * after a cut.
 */
#include "game/utils/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace Utils {

DecimalDigits DecimalDigits::OfReal(double value, int significant) {
    DecimalDigits d;
    value = std::fabs(value);
    // Written as a negation so that NaN also ends here and reads as zero.
    if (!(value > 0)) return d;
    if (significant > int(sizeof d.D) - 2) significant = int(sizeof d.D) - 2;
    // to_chars rounds correctly to the asked digits: 2.675 (stored as 2.67499999999999982...)
    // reads 2.67500000000000 and then rounds up as the text says.
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const char* p = buf;
    const char* end = res.ptr;
    d.D[d.Count++] = *p++;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p != 'e' && d.Count < significant) d.D[d.Count++] = *p++;
    }
    while (p < end && *p != 'e') ++p;
    int exponent = 0;
    if (p < end) {
        ++p;
        // from_chars accepts a minus but no leading plus, so the plus is skipped by hand.
        if (p < end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    // Scientific form has one digit before the point and this form has none, hence the 1: 0.05 is
    // 5e-02, so the digit 5 gets scale -1.
    d.Scale = exponent + 1;
    d.TrimZeros();
    return d;
}

DecimalDigits DecimalDigits::OfInteger(int64_t value) {
    DecimalDigits d;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    if (magnitude == 0) return d;
    auto res = std::to_chars(d.D, d.D + sizeof d.D, magnitude);
    d.Count = int(res.ptr - d.D);
    d.Scale = d.Count;
    d.TrimZeros();
    return d;
}

void DecimalDigits::TrimZeros() {
    while (Count > 0 && D[Count - 1] == '0') --Count;
    // Resetting the scale gives zero a single form, so no stale scale adds integer digits when it
    // is written.
    if (Count == 0) Scale = 0;
}

void DecimalDigits::RoundAt(int pos) {
    if (pos >= Count) return;
    // The cut lies at least one place left of the first digit, so the value is below a tenth of
    // the rounding unit and becomes zero.
    if (pos < 0) {
        Count = 0;
        Scale = 0;
        return;
    }
    if (D[pos] >= '5') {
        int i = pos - 1;
        while (i >= 0 && D[i] == '9') --i;
        // Every kept digit was a 9, or none was kept: 9.96 to one decimal becomes the digit 1 with
        // scale 2, which is 10.
        if (i < 0) {
            D[0] = '1';
            Count = 1;
            ++Scale;
        } else {
            ++D[i];
            // The nines passed over have turned into zeros, so they are dropped: 1.296 to two
            // decimals keeps 13 and reads 1.3.
            Count = i + 1;
        }
    } else {
        Count = pos;
    }
    TrimZeros();
}

}  // namespace Utils
