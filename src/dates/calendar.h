// Calendar arithmetic shared by the date routines: Gregorian day numbers with
// day 1 = 1 January 1900, over 32-bit years and without the two-digit-year
// rule of DAYNUM. Internal to the dates library.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace kavri::calendar {

// The years whose dates DAYYMD can give back: four-digit years (below 100 a
// year means 19xx) up to the largest 16-bit year.
inline constexpr int32_t kFirstYear = 100;
inline constexpr int32_t kLastYear = 32767;

// Days before each month in a common year.
inline constexpr std::array<int32_t, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                             181, 212, 243, 273, 304, 334};

inline constexpr int32_t kDayNumberBias = 693960;

inline bool isLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Day number of (year, month, day); month must be 1..12. The day is not
// validated (day 32 of January is 1 February).
inline int64_t dayNumber(int32_t year, int month, int64_t day) {
    const int64_t p = int64_t{year} - 1;
    const int64_t leapDays = p / 4 - p / 100 + p / 400;
    const int64_t leap = (month >= 3 && isLeapYear(year)) ? 1 : 0;
    return 365 * int64_t{year} + kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] + day +
           leapDays + leap - kDayNumberBias;
}

inline int lastDayOfMonth(int32_t year, int month) {
    static constexpr std::array<int, 12> kLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int length = kLength[static_cast<std::size_t>(month - 1)];
    return (month == 2 && isLeapYear(year)) ? length + 1 : length;
}

// Saturating narrowing of day arithmetic done in 64 bits.
inline int32_t saturate32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int16_t saturate16(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// Quotient and remainder rounded toward minus infinity.
inline int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

}  // namespace kavri::calendar
