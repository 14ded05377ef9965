// Day numbers: day 1 is 1 January 1900 (Gregorian calendar for all years),
// day 0 is 31 December 1899. Years below 100 mean 1900 plus the year.
#pragma once

#include <cstdint>

namespace kavri {

// Returned where a date cannot be formed.
inline constexpr int32_t kNoDate = -777777;

// DAYNUM: DAY NUMber.
// Day number of a date, or kNoDate when the month is outside 1..12. The day is
// not validated: day 32 of January is 1 February.
int32_t DAYNUM(int16_t year, int16_t month, int16_t day);

// DAYYMD: DAY number to Year, Month, Day.
// Date of a day number. Returns 0, or -1 (outputs unchanged) when the day
// number lies outside the years 100..32767.
int16_t DAYYMD(int32_t julian, int16_t& year, int16_t& month, int16_t& day);

// WEEKDY: WEEKDaY.
// Day of the week, 1 = Sunday .. 7 = Saturday.
int16_t WEEKDY(int32_t julian);

}  // namespace kavri
