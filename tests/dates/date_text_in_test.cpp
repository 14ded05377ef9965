/*
 * Checks the reading of dates from text, with a named month as in 05MAR1999 or as numbers in the
 * order month, day, year. The fixture's clock supplies a year that is left out, so the results do
 * not depend on the day of the run. One table holds accepted and refused texts together, and the
 * last test takes such texts on to day numbers.
 */
#include "dates/date_text_in.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dates/day_number.h"
#include "fixed_clock.h"

namespace kavri {
namespace {

struct Case {
    std::string text;
    int16_t year, month, day;  // all 0 for an error
};

class DateTextIn : public ::testing::Test {
  protected:
    // The current year is 2024 wherever a text leaves the year out.
    testing::FixedClock clock{ClockReading{2024, 7, 15, 9, 30, 0}};
};

// With a month name, a three-digit year counts from 1900: 099 gives 1999 and 100 gives 2000. The
// last row is 9 + 31 + 1 = 41 characters long.
const std::array<Case, 37> kCases = {{
    {"05MAR1999", 1999, 3, 5},
    {"5 MAR 99", 1999, 3, 5},
    {"MARCH 1999", 1999, 3, 1},
    {"MAR1999", 1999, 3, 1},
    {"05MAR", 2024, 3, 5},
    {"5mar99", 1999, 3, 5},
    {"25 December 1999", 1999, 12, 25},
    {"05MAR099", 1999, 3, 5},
    {"05MAR100", 2000, 3, 5},
    {"31JUL2000", 2000, 7, 31},
    {"05\tMAR\t99", 1999, 3, 5},
    {" 5MAR99  ", 1999, 3, 5},
    {"  05MAR1999", 0, 0, 0},  // leading blanks push the day past character 2
    {"3/5/99", 1999, 3, 5},
    {"3-5-1999", 1999, 3, 5},
    {"03/05/2000", 2000, 3, 5},
    {"3/5", 2024, 3, 5},
    {"3/5/", 2024, 3, 5},
    {"12-31-1", 1, 12, 31},
    {"MARCH 5 1999", 0, 0, 0},  // day digits not in the first two characters
    {"1999", 0, 0, 0},
    {"13/5/99", 0, 0, 0},
    {"0/5/99", 0, 0, 0},
    {"3/0/99", 0, 0, 0},
    {"3/32/99", 0, 0, 0},
    {"/5/99", 0, 0, 0},
    {"3//99", 0, 0, 0},
    {"3/5/9X", 0, 0, 0},
    {"5-MAR-99", 0, 0, 0},  // a dash makes it numeric
    {"ab", 0, 0, 0},
    {"0MAR99", 0, 0, 0},
    {"32MAR99", 0, 0, 0},
    {"05XYZ99", 0, 0, 0},
    {"05MAR9", 0, 0, 0},
    {"05MAR19999", 0, 0, 0},
    {"\x01\x02\x03", 0, 0, 0},
    {"05MAR1999" + std::string(31, ' ') + "X", 0, 0, 0},  // longer than 40
}};

TEST_F(DateTextIn, ReadsBothFormsOrFails) {
    for (const Case& c : kCases) {
        // Start values that no row expects: a refused text must leave year at -7, and a call that
        // sets no error leaves the 5.
        int16_t year = -7, month = -7, day = -7, error = 5;
        TXTYMD(clock, c.text, year, month, day, error);
        if (c.year == 0) {
            EXPECT_EQ(error, -1) << '"' << c.text << '"';
            EXPECT_EQ(year, -7) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(error, 0) << '"' << c.text << '"';
            EXPECT_EQ(year, c.year) << '"' << c.text << '"';
            EXPECT_EQ(month, c.month) << '"' << c.text << '"';
            EXPECT_EQ(day, c.day) << '"' << c.text << '"';
        }
    }
}

TEST_F(DateTextIn, EveryMonthAbbreviationAndFullName) {
    // Three letters a month: month 3 starts at 3 * 2 = 6, which is MAR. The full names mix upper
    // and lower case, which must make no difference.
    const std::string abbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const std::array<const char*, 12> names = {"JANUARY",   "february", "March",    "April",
                                               "MAY",       "June",     "July",     "August",
                                               "SEPTEMBER", "October",  "November", "December"};
    for (int16_t m = 1; m <= 12; ++m) {
        for (const std::string& text : {"15" + abbreviations.substr(3 * (m - 1), 3) + "1999",
                                        "15 " + std::string(names[m - 1]) + " 1999"}) {
            int16_t year = 0, month = 0, day = 0, error = 5;
            TXTYMD(clock, text, year, month, day, error);
            EXPECT_EQ(error, 0) << text;
            EXPECT_EQ(month, m) << text;
            EXPECT_EQ(day, 15) << text;
            EXPECT_EQ(year, 1999) << text;
        }
    }
}

TEST_F(DateTextIn, DayNumberOfTheText) {
    int32_t julian = 0;
    int16_t error = 5;
    TXTDAY(clock, "05MAR1999", julian, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(julian, 36223);
    // The fixture's clock supplies the year 2024.
    TXTDAY(clock, "3/5", julian, error);
    EXPECT_EQ(julian, DAYNUM(2024, 3, 5));
    // The failing call has to overwrite the day number left by the call before, whereas a failing
    // TXTYMD leaves the year as it was.
    TXTDAY(clock, "1999", julian, error);
    EXPECT_EQ(error, -1);
    EXPECT_EQ(julian, kNoDate);
}

}  // namespace
}  // namespace kavri
