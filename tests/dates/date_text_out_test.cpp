/*
 * Checks the routines that write a date as text into a string the caller has already sized. The
 * date, day-number and clock routines are each given a text with known contents, so the tests can
 * tell characters that were written from those left alone. Cases run from the styles with month
 * names to the numeric ones, then to texts that are too short, dates that do not exist, and the
 * current date taken from a fixed clock.
 */
#include "dates/date_text_out.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dates/day_number.h"
#include "fixed_clock.h"

namespace kavri {
namespace {

struct Case {
    int16_t year, month, day, style;
    const char* expected;
};

// Fills the text with '#' before the call, so any position the routine does not write still shows
// in the returned string.
std::string written(const Case& c, std::size_t size, int16_t& length, int16_t& error) {
    std::string text(size, '#');
    const YmdtxtResult r =
        YMDTXT({.year = c.year, .month = c.month, .day = c.day, .style = c.style}, text);
    length = r.length;
    error = r.error;
    return text;
}

TEST(DateTextOut, NamedStyles) {
    // Adding 10 to a style shortens the year to two digits (4 gives 05Mar1999, 14 gives 05Mar99),
    // and adding 100 puts the month in capitals (104 gives 05MAR1999). Year 0 counts as 1900, so
    // style 16 ends in 00.
    const std::array<Case, 26> cases = {{
        {1999, 3, 5, 0, "March 5, 1999"},
        {1999, 3, 5, 1, "Mar 5, 1999"},
        {1999, 3, 5, 2, "5 March 1999"},
        {1999, 3, 5, 3, "March 1999"},
        {1999, 3, 5, 4, "05Mar1999"},
        {1999, 3, 5, 5, "5Mar1999"},
        {1999, 3, 5, 6, "Mar1999"},
        {1999, 3, 5, 7, "05 Mar 1999"},
        {1999, 3, 5, 8, "5 Mar 1999"},
        {1999, 3, 5, 9, "Mar 1999"},
        {1999, 3, 5, 10, "March 5, 99"},
        {1999, 3, 5, 14, "05Mar99"},
        {1999, 3, 5, 17, "05 Mar 99"},
        {1999, 3, 5, 19, "Mar 99"},
        {1999, 3, 5, 104, "05MAR1999"},
        {1999, 3, 5, 117, "05 MAR 99"},
        {1999, 3, 5, 100, "MARCH 5, 1999"},
        {1999, 12, 25, 0, "December 25, 1999"},
        {1999, 9, 30, 0, "September 30, 1999"},
        {1999, 3, 10, 5, "10Mar1999"},
        {2000, 3, 31, 2, "31 March 2000"},
        {2005, 1, 9, 17, "09 Jan 05"},
        {99, 3, 5, 4, "05Mar1999"},  // years below 100 are 19xx
        {5, 3, 5, 4, "05Mar1905"},
        {999, 3, 5, 4, "05Mar0999"},
        {0, 7, 1, 16, "Jul00"},
    }};
    for (const Case& c : cases) {
        // Both start at values that no case expects, so a result that was never set fails the
        // checks.
        int16_t length = -1;
        int16_t error = 5;
        const std::string text = written(c, 24, length, error);
        const std::string expected(c.expected);
        EXPECT_EQ(error, 0) << c.style;
        // Named styles blank the rest of the text: "March 5, 1999" takes 13 characters and 11
        // blanks follow in a text of 24.
        EXPECT_EQ(text, expected + std::string(24 - expected.size(), ' ')) << c.style;
        EXPECT_EQ(length, static_cast<int16_t>(expected.size())) << c.style;
    }
}

TEST(DateTextOut, EveryMonthByNameAndAbbreviation) {
    const std::array<const char*, 12> names = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    const std::array<int16_t, 12> lengths = {7, 8, 5, 5, 3, 4, 4, 6, 9, 7, 8, 8};
    // Month m starts at 3 * (m - 1), so March is read from position 6.
    const std::string abbreviations = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    for (int16_t m = 1; m <= 12; ++m) {
        int16_t length = 0;
        int16_t error = 0;
        const Case full{1999, m, 1, 3, ""};
        EXPECT_EQ(written(full, 16, length, error),
                  (std::string(names[m - 1]) + " 1999" + std::string(16, ' ')).substr(0, 16));
        // The 5 is the blank and the four-digit year: September gives 9 + 5 = 14, which still fits
        // the 16 characters.
        EXPECT_EQ(length, lengths[m - 1] + 5);
        const Case upper{1999, m, 1, 109, ""};
        EXPECT_EQ(written(upper, 8, length, error), abbreviations.substr(3 * (m - 1), 3) + " 1999");
    }
}

TEST(DateTextOut, NumericStylesOverwriteOnlyWhatTheyWrite) {
    const std::array<Case, 10> cases = {{
        {1999, 3, 5, -1, "3/5/99"},
        {1999, 3, 5, -2, "3-5-99"},
        {1999, 3, 5, -11, "03/05/99"},
        {1999, 3, 5, -12, "03-05-99"},
        {1999, 3, 5, -10, "3/5/99"},
        {1999, 3, 5, -3, "3/5/99"},
        {1999, 12, 25, -13, "12/25/99"},
        {2005, 3, 5, -1, "3/5/**"},  // 105 does not fit two digits
        {1900, 3, 5, -11, "03/05/**"},
        {1901, 3, 5, -1, "3/5/1"},
    }};
    for (const Case& c : cases) {
        int16_t length = -1;
        int16_t error = 5;
        const std::string text = written(c, 12, length, error);
        const std::string expected(c.expected);
        EXPECT_EQ(error, 0) << c.style;
        // Unlike the named styles, the numeric ones leave the tail as it was: "3/5/99" is followed
        // by six '#'.
        EXPECT_EQ(text, expected + std::string(12 - expected.size(), '#')) << c.style;
        EXPECT_EQ(length, static_cast<int16_t>(expected.size())) << c.style;
    }
}

TEST(DateTextOut, ShortTextsAreCut) {
    int16_t length = 0;
    int16_t error = 0;
    // The full text has 13 characters; the first 10 are kept, and the length counts what was
    // written, not what was needed.
    EXPECT_EQ(written({1999, 3, 5, 0, ""}, 10, length, error), "March 5, 1");
    EXPECT_EQ(length, 10);
    EXPECT_EQ(written({1999, 3, 5, -11, ""}, 4, length, error), "03/0");
    EXPECT_EQ(length, 4);
}

TEST(DateTextOut, InvalidDatesLeaveTheTextAlone) {
    const std::array<Case, 6> cases = {{
        {1999, 13, 5, 0, ""},
        {1999, 0, 5, -1, ""},
        {1999, 3, 0, 4, ""},
        {1999, 3, 32, 4, ""},
        {-1, 3, 5, 4, ""},
        {10000, 3, 5, 4, ""},
    }};
    for (const Case& c : cases) {
        // Length starts at 7 and error at 0, so both must be changed by the call even though the
        // text must not be.
        int16_t length = 7;
        int16_t error = 0;
        EXPECT_EQ(written(c, 12, length, error), std::string(12, '#'));
        EXPECT_EQ(error, -1);
        EXPECT_EQ(length, 0);
    }
}

TEST(DateTextOut, DateOfADayNumber) {
    std::string text(9, ' ');
    int16_t length = 0;
    DAYTXT(DAYNUM(1999, 3, 5), 104, text, length);
    EXPECT_EQ(text, "05MAR1999");
    EXPECT_EQ(length, 9);
    // As long as a date in style 104, so a write would have had room and would show.
    text = "untouched";
    DAYTXT(kNoDate, 104, text, length);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(length, 0);
}

TEST(DateTextOut, CurrentDateInStyle117) {
    const testing::FixedClock clock(ClockReading{1999, 3, 5, 14, 7, 9});
    std::string text(12, '#');
    CURDTX(clock, text);
    EXPECT_EQ(text, "05 MAR 99   ");
    // The date needs nine characters; with eight the whole text becomes stars, where YMDTXT would
    // cut it.
    text = std::string(8, '#');
    CURDTX(clock, text);
    EXPECT_EQ(text, "********");
}

TEST(DateTextOut, CurrentDateThatIsNoDateIsStars) {
    const testing::FixedClock clock(ClockReading{1999, 13, 5, 14, 7, 9});
    // Nine characters would hold a real date, so the stars here come from month 13 and not from
    // lack of room.
    std::string text(9, '#');
    CURDTX(clock, text);
    EXPECT_EQ(text, "*********");
}

}  // namespace
}  // namespace kavri
