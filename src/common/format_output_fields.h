// Output fields of the edit descriptors: each function returns exactly the
// field's width in characters (asterisks when the value does not fit).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/format_fixed_fast.h"

namespace kavri::format_detail {

std::string asterisks(int width);

// Iw / Iw.m: right-justified, at least `minimum` digits (-1: no minimum);
// zero with a minimum of 0 is all blanks.
std::string integerField(int64_t value, int width, int minimum, bool plus);
// The same into out (w = out.size()).
void integerInto(int64_t value, int minimum, bool plus, std::span<char> out);

// Fw.d; `scale` is the kP factor (the value shown is value x 10^k).
std::string fixedField(double value, int width, int decimals, int scale, bool plus);
// The same through the exact decimal expansion alone.
std::string exactFixedField(double value, int width, int decimals, int scale, bool plus);
// fixedField takes the route of fastFixedField (format_fixed_fast.h) first.

// The form of an exponent field: width w, decimals d, exponent digits e,
// the letter (E or D), the scale factor k and whether a plus sign shows.
struct ExponentForm {
    int width = 0;
    int decimals = 0;
    int exponentDigits = -1;
    char letter = 'E';
    int scale = 0;
    bool plus = false;
};

// Ew.d, Ew.dEe (exponentDigits -1: the default form) and Dw.d (letter 'D').
std::string exponentField(double value, const ExponentForm& form);

// Lw: T or F right-justified.
std::string logicalField(bool value, int width);

// Aw: the leftmost w characters of a longer text, a shorter one right-justified.
std::string textField(std::string_view text, int width);

}  // namespace kavri::format_detail
