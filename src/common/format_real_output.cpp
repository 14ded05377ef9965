// Fw.d and Ew.d / Dw.d output: the exact binary value rounded half away from
// zero, in the layout of the usual Fortran run-time.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/format_decimal.h"
#include "common/format_output_fields.h"

namespace kavri::format_detail {
namespace {

// Text of exactly the width gets no padding. The size test must come first, because the unsigned
// subtraction below would wrap for longer text.
std::string rightJustified(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (text.size() > w) return asterisks(width);
    return std::string(w - text.size(), ' ') + text;
}

std::string signText(bool negative, bool plus) {
    if (negative) return "-";
    return plus ? "+" : "";
}

// NaN, Infinity or Inf, whichever fits, else asterisks.
std::string nonFiniteField(double value, int width, bool plus) {
    const auto w = static_cast<std::size_t>(width);
    // NaN is shown without a sign, even when a plus is asked for.
    if (std::isnan(value)) return w >= 3 ? rightJustified("NaN", width) : asterisks(width);
    const std::string sign = signText(std::signbit(value), plus);
    // The sign counts towards the width: minus infinity needs 9 columns for the long form and 4
    // for the short one, so in 8 columns it becomes "-Inf" after four blanks.
    if (w >= sign.size() + 8) return rightJustified(sign + "Infinity", width);
    if (w >= sign.size() + 3) return rightJustified(sign + "Inf", width);
    return asterisks(width);
}

// The number with its optional leading "0" before the point, when it fits.
std::string withOptionalZero(const std::string& sign, const std::string& body, int width) {
    // With the body ".50" and no sign, width 4 gives "0.50", width 3 gives ".50", and width 2
    // gives asterisks.
    if (sign.size() + 1 + body.size() <= static_cast<std::size_t>(width)) {
        return rightJustified(sign + "0" + body, width);
    }
    return rightJustified(sign + body, width);
}

// The exponent part, or an empty text when it does not fit its digits.
std::string exponentText(long shown, int exponentDigits, char letter) {
    const char sign = shown < 0 ? '-' : '+';
    std::string digits = std::to_string(shown < 0 ? -shown : shown);
    // A negative count means that the descriptor named none. Two digits then follow the letter,
    // and a three-digit exponent takes the letter's place: 5 gives "E+05" and 123 gives "+123".
    if (exponentDigits < 0) {
        if (digits.size() <= 2)
            return std::string(1, letter) + sign + std::string(2 - digits.size(), '0') + digits;
        if (digits.size() == 3) return std::string(1, sign) + digits;
        return "";
    }
    const auto e = static_cast<std::size_t>(exponentDigits);
    // With three digits asked for, 5 becomes "E+005", while 1000 does not fit and exponentField
    // turns the empty text into asterisks.
    if (digits.size() > e) return "";
    return std::string(1, letter) + sign + std::string(e - digits.size(), '0') + digits;
}

}  // namespace

// Builds the field from the full decimal expansion, for the values that fastFixedField declines.
// The exponent of x is the number of digits before the point, so 12.5 has exponent 2.
std::string exactFixedField(double value, int width, int decimals, int scale, bool plus) {
    if (!std::isfinite(value)) return nonFiniteField(value, width, plus);
    Decimal x = exactDecimal(value);
    // The scale shifts the point before rounding, so that rounding acts on the digits shown:
    // 0.1234 with scale 2 and one decimal gives 12.3.
    if (!x.isZero()) x.exponent += scale;
    roundToFraction(x, decimals);
    // An exact zero has no sign; a negative value rounded to zero keeps it.
    const std::string sign = signText(std::signbit(value) && value != 0.0, plus);
    // Read after rounding, which can carry into a new digit: 9.96 with one decimal becomes 10.0
    // and needs two digits here.
    const long integerDigits = x.isZero() ? 0 : std::max(0, x.exponent);
    if (integerDigits > width) return asterisks(width);
    std::string body;
    for (long i = 0; i < integerDigits; ++i) body += x.digit(i);
    body += '.';
    // Negative for small values: 0.05 has exponent -1, so the decimals start at digit(-1), the
    // zero that follows the point.
    const long firstDecimal = x.isZero() ? 0 : x.exponent;
    for (long j = 0; j < decimals; ++j) body += x.digit(firstDecimal + j);
    if (integerDigits > 0) return rightJustified(sign + body, width);
    // Without decimals the zero before the point is required.
    if (decimals == 0) return rightJustified(sign + "0" + body, width);
    return withOptionalZero(sign, body, width);
}

std::string fixedField(double value, int width, int decimals, int scale, bool plus) {
    std::string field(static_cast<std::size_t>(width), ' ');
    if (fastFixedField(value, decimals, scale, plus, field)) return field;
    return exactFixedField(value, width, decimals, scale, plus);
}

std::string exponentField(double value, const ExponentForm& form) {
    const int width = form.width;
    const int decimals = form.decimals;
    const int exponentDigits = form.exponentDigits;
    const char letter = form.letter;
    const int scale = form.scale;
    const bool plus = form.plus;
    // The scale factor must leave a digit to show: -d < k < d + 2.
    if (scale <= -decimals || scale > decimals + 1) return asterisks(width);
    if (!std::isfinite(value)) return nonFiniteField(value, width, plus);
    Decimal x = exactDecimal(value);
    const long significant = scale > 0 ? decimals + 1 : decimals + scale;
    long shown = 0;
    if (!x.isZero()) {
        roundToDigits(x, significant);
        shown = static_cast<long>(x.exponent) - scale;
    }
    const std::string exponent = exponentText(shown, exponentDigits, letter);
    if (exponent.empty()) return asterisks(width);
    const std::string sign = signText(std::signbit(value) && value != 0.0, plus);
    std::string body;
    if (scale > 0) {
        for (long i = 0; i < scale; ++i) body += x.digit(i);
        body += '.';
        for (long i = scale; i < significant; ++i) body += x.digit(i);
        return rightJustified(sign + body + exponent, width);
    }
    body = ".";
    body.append(static_cast<std::size_t>(-scale), '0');
    for (long i = 0; i < significant; ++i) body += x.digit(i);
    return withOptionalZero(sign, body + exponent, width);
}

}  // namespace kavri::format_detail
