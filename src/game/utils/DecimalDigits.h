#pragma once
#include <cstdint>

namespace Utils {

// |value| as decimal digits: 0.D[0]D[1]...D[Count-1] × 10^Scale, no trailing zeros; Count 0
// is zero. Reals are first taken to a number of significant digits (15 for doubles, 7 for
// floats), which is where halves are decided: 1.005 (stored as 1.00499999...) reads
// 1.00500000000000. Every number the game shows is rounded on these digits, half away from zero.
struct DecimalDigits {
    char D[24];
    int Count = 0;
    int Scale = 0;

    static DecimalDigits OfReal(double value, int significant);
    static DecimalDigits OfInteger(int64_t value);

    bool IsZero() const { return Count == 0; }
    void TrimZeros();
    // Keeps the digits before position `pos`, rounding half away from zero.
    void RoundAt(int pos);
    void RoundToDecimals(int decimals) { RoundAt(Scale + decimals); }
    void RoundToSignificant(int digits) { RoundAt(digits); }
    // Multiplies by 10^n (percent and scaling commas).
    void Shift(int n) {
        if (Count > 0) Scale += n;
    }
    char At(int index) const { return index >= 0 && index < Count ? D[index] : '0'; }
};

}  // namespace Utils
