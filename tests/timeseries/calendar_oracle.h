// Day numbers and dates computed independently of the library, for
// expectations: day 1 is 1 January 1900 (proleptic Gregorian).
#pragma once

#include <cstdint>

namespace kavri::test {

struct Date {
    int y, m, d;
};

// Days from 1 January 1970 (days-from-civil), shifted so that 1 January
// 1900 is day 1.
constexpr int32_t dayOf(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25568;
}

constexpr Date dateOf(int32_t day) {
    const int z = day - 25568 + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = yoe + era * 400;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {m <= 2 ? y + 1 : y, m, d};
}

constexpr bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int monthLength(int y, int m) {
    constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kLength[m - 1];
}

// 1 = Sunday .. 7 = Saturday (1 January 1900 was a Monday).
constexpr int weekday(int32_t day) {
    return ((day % 7) + 7) % 7 + 1;
}

static_assert(dayOf(1900, 1, 1) == 1);
static_assert(dayOf(1899, 12, 31) == 0);
static_assert(weekday(dayOf(1990, 1, 1)) == 2);    // a Monday
static_assert(weekday(dayOf(1989, 12, 31)) == 1);  // a Sunday
static_assert(dateOf(dayOf(2000, 2, 29)).d == 29);

}  // namespace kavri::test
