/*
 * Checks the conversion between dates and day numbers, and the weekday of a day number. Fixed days
 * counted elsewhere pin DAYNUM down first; the walk from 1700 to 2300 then holds DAYYMD against a
 * calendar of its own and against DAYNUM. The remaining tests cover two-digit years, days and
 * months out of range, and the limits of the numbers.
 */
#include "dates/day_number.h"

#include <gtest/gtest.h>

#include <array>

namespace kavri {
namespace {

struct DateCase {
    int16_t year, month, day;
    int32_t julian;  // counted independently of the code under test
};

// Day numbers counted from 31 December 1899 with a proleptic Gregorian
// calendar outside this code.
constexpr std::array<DateCase, 14> kKnownDays = {{
    {1900, 1, 1, 1},
    {1899, 12, 31, 0},
    {1999, 12, 31, 36524},
    {2000, 2, 28, 36583},
    {2000, 2, 29, 36584},
    {2000, 3, 1, 36585},
    {1900, 2, 28, 59},
    {1900, 3, 1, 60},
    {1700, 1, 1, -73047},
    {2300, 12, 31, 146462},
    {1999, 3, 5, 36223},
    {2024, 2, 29, 45350},
    {100, 1, 1, -657435},
    {9999, 12, 31, 2958464},
}};

TEST(DayNumber, MatchesIndependentlyCountedDays) {
    for (const DateCase& c : kKnownDays) {
        EXPECT_EQ(DAYNUM(c.year, c.month, c.day), c.julian)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DayNumber, TwoDigitYearsAndUncheckedDays) {
    // Years below 100 are taken as 19xx, and the day is simply added: 32 January is 1 February,
    // and 0 March is the last day of February.
    EXPECT_EQ(DAYNUM(99, 12, 31), DAYNUM(1999, 12, 31));
    EXPECT_EQ(DAYNUM(5, 1, 1), DAYNUM(1905, 1, 1));
    EXPECT_EQ(DAYNUM(2000, 3, 1) - DAYNUM(2000, 2, 28), 2);
    EXPECT_EQ(DAYNUM(1900, 3, 1) - DAYNUM(1900, 2, 28), 1);
    EXPECT_EQ(DAYNUM(1999, 1, 32), DAYNUM(1999, 2, 1));
    EXPECT_EQ(DAYNUM(1999, 3, 0), DAYNUM(1999, 2, 28));
}

TEST(DayNumber, MonthOutsideTheYearHasNoDate) {
    for (const int16_t month : {int16_t{0}, int16_t{13}, int16_t{-1}, int16_t{32767}}) {
        EXPECT_EQ(DAYNUM(1999, month, 1), kNoDate) << month;
    }
}

TEST(DayNumber, DateOfDayInvertsDayNumberFrom1700To2300) {
    constexpr std::array<int16_t, 12> kLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Walk the calendar one day at a time alongside the day numbers.
    int16_t y = 1700, m = 1, d = 1;
    // y, m and d name day j at the top of each pass. The first mismatch ends the test, which
    // otherwise could report up to 219510 days.
    for (int32_t j = DAYNUM(1700, 1, 1); j <= DAYNUM(2300, 12, 31); ++j) {
        int16_t year = 0, month = 0, day = 0;
        ASSERT_EQ(DAYYMD(j, year, month, day), 0) << j;
        ASSERT_EQ(year, y) << j;
        ASSERT_EQ(month, m) << j;
        ASSERT_EQ(day, d) << j;
        ASSERT_EQ(DAYNUM(year, month, day), j);
        // By this rule February has 28 days in 1700 and 1900 and 29 in 2000.
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int16_t length = static_cast<int16_t>(kLength[m - 1] + (m == 2 && leap ? 1 : 0));
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // The last pass moves on from 31 December 2300 to 1 January 2301, which shows that the loop
    // reached its end.
    EXPECT_EQ(y, 2301);
}

TEST(DayNumber, DateOfDayAtTheEdgesOfItsYears) {
    int16_t y = 0, m = 0, d = 0;
    ASSERT_EQ(DAYYMD(-657435, y, m, d), 0);
    EXPECT_EQ((std::array{y, m, d}), (std::array<int16_t, 3>{100, 1, 1}));
    // 31 December 32767, 57 cycles of 400 years after 31 December 9967.
    const int32_t last = 2946776 + 57 * 146097;
    ASSERT_EQ(DAYYMD(last, y, m, d), 0);
    EXPECT_EQ((std::array{y, m, d}), (std::array<int16_t, 3>{32767, 12, 31}));

    // Years that do not fit 16 bits, or that DAYNUM would read as 19xx.
    y = m = d = 7;
    for (const int32_t j : {last + 1, -657436, kNoDate, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(DAYYMD(j, y, m, d), -1) << j;
        EXPECT_EQ((std::array{y, m, d}), (std::array<int16_t, 3>{7, 7, 7}));
    }
}

TEST(DayNumber, WeekdayRunsSundayToSaturday) {
    struct Case {
        int32_t julian;
        int16_t weekday;
    };
    const std::array<Case, 7> cases = {{
        {1, 2},       // Monday 1 January 1900
        {0, 1},       // Sunday 31 December 1899
        {-1, 7},      // Saturday 30 December 1899
        {-73047, 6},  // Friday 1 January 1700
        {36223, 6},   // Friday 5 March 1999
        {36584, 3},   // Tuesday 29 February 2000
        {146462, 2},  // Monday 31 December 2300
    }};
    for (const Case& c : cases) EXPECT_EQ(WEEKDY(c.julian), c.weekday) << c.julian;
    // In C++ -8 % 7 is -1, so a bare remainder plus one would give 0 here, and adding one before
    // the remainder would overflow at INT32_MAX.
    for (const int32_t j : {INT32_MIN, INT32_MAX, -7, -8}) {
        EXPECT_GE(WEEKDY(j), 1);
        EXPECT_LE(WEEKDY(j), 7);
    }
}

}  // namespace
}  // namespace kavri
