// Exact decimal expansion of a binary floating-point value and its rounding,
// ties away from zero, as fixed-column output needs.
#pragma once

#include <string>

namespace kavri::format_detail {

// The magnitude 0.d1d2d3... x 10^exponent; digits has no leading or trailing
// zeros and is empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // Digit at position i of 0.d1d2...: '0' outside the digits.
    char digit(long i) const;
};

// The exact decimal value of |value|; value must be finite.
Decimal exactDecimal(double value);

// Keeps the first `keep` digits (counted from d1), rounding half away from
// zero; keep <= 0 leaves at most the carry "1" of a half or more.
void roundToDigits(Decimal& decimal, long keep);

// Rounds to `decimals` digits after the decimal point.
inline void roundToFraction(Decimal& decimal, int decimals) {
    roundToDigits(decimal, static_cast<long>(decimal.exponent) + decimals);
}

}  // namespace kavri::format_detail
