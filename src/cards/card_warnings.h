// Warnings on cards that read as something the user hardly meant: written to
// standard error only, the value still read as it stands. The report is not
// touched.
#pragma once

#include <string>
#include <string_view>

#include "records/context.h"

namespace kavri {

// A value as a user would write it: whole numbers without a point.
std::string shownValue(float value);

// "kavri: warning: " and the text, on the console's error stream.
void warn(ProgramContext& ctx, std::string_view text);

// Numeric field k of the card last read holds text, read as value: warns when
// a blank follows its first character and it has no decimal point, since the
// blanks then read as zeros ("2     " is 200000).
void warnIfNotRightJustified(ProgramContext& ctx, int k, std::string_view text, float value);

// A value outside its meaning on the card last read: "<code> card <n>, " and
// what.
void warnCardValue(ProgramContext& ctx, std::string_view what);

}  // namespace kavri
