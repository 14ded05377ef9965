// Reading dates from text: month, day and year separated by "/" or "-"
// (3/5/99, 3-5-1999, 3/5), or day, month name and year (05MAR1999,
// 5 MAR 99, MARCH 1999, 05MAR). A missing year is the current year of the clock; a year of
// two digits (or three in the month-name form) is 1900 plus the number.
#pragma once

#include <cstdint>
#include <string_view>

#include "dates/date_clock.h"

namespace kavri {

// TXTYMD: TeXT to Year, Month, Day.
// error = 0 on success; -1 for text that is not a date (outputs unchanged).
void TXTYMD(const ClockSource& clock, std::string_view text, int16_t& year, int16_t& month,
            int16_t& day, int16_t& error);

// TXTDAY: TeXT to DAY number.
// The day number of a date text, or kNoDate with error -1.
void TXTDAY(const ClockSource& clock, std::string_view text, int32_t& julian, int16_t& error);

}  // namespace kavri
