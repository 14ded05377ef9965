// Input fields of the edit descriptors: the text of one field turned into a
// value, with the blank rule of the unit or of BN/BZ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/format.h"

namespace kavri::format_detail {

enum class FieldStatus { Ok, NotNumber, OutOfRange, NotLogical };

// Iw: optional sign and digits. All blank, or a sign alone, is 0. A value
// beyond the int64_t range saturates.
FieldStatus readIntegerField(std::string_view field, BlankMode blanks, int64_t& value);

// Fw.d, Ew.d, Dw.d: optional sign, digits with an optional point (without one
// the last `decimals` digits are the fraction), an optional exponent
// ("E+3", "D2", "Q-1", or just "+3"). Without an exponent the value is
// divided by 10^scale (kP). The result is rounded once, to the item's type;
// a value too large for it is OutOfRange, one too small reads as 0.
FieldStatus readRealField(std::string_view field, BlankMode blanks, int decimals, int scale,
                          float& value);
FieldStatus readRealField(std::string_view field, BlankMode blanks, int decimals, int scale,
                          double& value);

// Lw: blanks, an optional '.', then T or F (either case); the rest is
// ignored. An all-blank field reads as false.
FieldStatus readLogicalField(std::string_view field, bool& value);

// Aw into a text of length n: the rightmost n characters when w >= n, else
// the field followed by blanks.
void readTextField(std::string_view field, std::string& item);

}  // namespace kavri::format_detail
