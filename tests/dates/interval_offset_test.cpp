/*
 * Checks INTOFS, which measures how far a time lies past the preceding boundary of an interval and
 * can move the time. Its operation decides: 0 only measures, 1 also moves the time to the boundary
 * at or after it, and 2 reads the offset and places the time that far after the boundary before.
 * One table serves all three, the last by giving a time its own offset back.
 */
#include "dates/interval_offset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "dates/day_number.h"

namespace kavri {
namespace {

constexpr int32_t kWeek = 10080;
// A month and a year are named by 30 and 365 days of minutes, but their boundaries follow the
// calendar: March ends on the 31st.
constexpr int32_t kMonth = 43200;
constexpr int32_t kYear = 525600;

struct OffsetCase {
    int32_t interval;
    int32_t julian;
    int16_t minutes;
    int32_t offset;          // minutes after the preceding boundary
    int32_t boundaryJulian;  // the boundary at or after the time
    int16_t boundaryMinutes;
};

// 5 March 1999 is a Friday, day 64 of its year.
const int32_t kFri = DAYNUM(1999, 3, 5);

// Friday 10:00 is 5 whole days, Sunday to Thursday, and 600 minutes after Saturday 24:00, which
// makes 7800. The last days of a month or year can count as its end: 28 March 00:01 has offset 0,
// while 27 February 24:00 still has 27 days.
const std::array<OffsetCase, 20> kCases = {{
    {60, kFri, 615, 15, kFri, 660},
    {60, kFri, 660, 0, kFri, 660},
    {60, kFri, 1440, 0, kFri, 1440},
    {60, kFri, 0, 0, kFri - 1, 1440},  // 00:00 is 24:00 of the day before
    {60, kFri, 1441, 1, kFri + 1, 60},
    {15, kFri, 1439, 14, kFri, 1440},
    {720, kFri, 1000, 280, kFri, 1440},
    {1440, kFri, 600, 600, kFri, 1440},
    {kWeek, kFri, 600, 5 * 1440 + 600, kFri + 1, 1440},
    {kWeek, kFri + 1, 1440, 0, kFri + 1, 1440},  // Saturday 24:00
    {kWeek, kFri + 2, 1, 1, kFri + 8, 1440},     // Sunday 00:01
    {kWeek, kFri + 1, 1439, 6 * 1440 + 1439, kFri + 1, 1440},
    {kMonth, kFri, 600, 4 * 1440 + 600, DAYNUM(1999, 3, 31), 1440},
    {kMonth, DAYNUM(1999, 3, 28), 1, 0, DAYNUM(1999, 3, 31), 1440},
    {kMonth, DAYNUM(1999, 3, 31), 1440, 0, DAYNUM(1999, 3, 31), 1440},
    {kMonth, DAYNUM(1999, 3, 1), 0, 0, DAYNUM(1999, 2, 28), 1440},
    {kMonth, DAYNUM(2000, 2, 27), 1440, 26 * 1440 + 1440, DAYNUM(2000, 2, 29), 1440},
    {kYear, kFri, 600, 63 * 1440 + 600, DAYNUM(1999, 12, 31), 1440},
    {kYear, DAYNUM(1999, 12, 30), 600, 0, DAYNUM(1999, 12, 31), 1440},
    {kYear, DAYNUM(1999, 12, 31), 1440, 0, DAYNUM(1999, 12, 31), 1440},
}};

TEST(IntervalOffset, OffsetAndBoundaryOfATime) {
    for (const OffsetCase& c : kCases) {
        int32_t j = c.julian;
        int16_t t = c.minutes;
        int32_t offset = -5;
        INTOFS(j, t, c.interval, 0, offset);
        EXPECT_EQ(offset, c.offset) << c.interval << " at " << c.julian << "," << c.minutes;
        EXPECT_EQ(j, c.julian);  // operation 0 leaves the time alone
        EXPECT_EQ(t, c.minutes);

        // Set back so that operation 1 has to write the offset itself.
        offset = -5;
        INTOFS(j, t, c.interval, 1, offset);
        EXPECT_EQ(offset, c.offset) << c.interval << " at " << c.julian << "," << c.minutes;
        EXPECT_EQ(j, c.boundaryJulian) << c.interval << " at " << c.julian << "," << c.minutes;
        EXPECT_EQ(t, c.boundaryMinutes) << c.interval << " at " << c.julian << "," << c.minutes;
    }
}

TEST(IntervalOffset, OperationTwoPlacesTheOffsetAfterThePrecedingBoundary) {
    // With the time's own offset, operation 2 gives the time back.
    for (const OffsetCase& c : kCases) {
        // Offset 0 asks for the boundary after the time. A time such as 1441 has a second form,
        // minute 1 of the next day, so the same pair need not come back.
        if (c.offset == 0 || c.minutes < 1 || c.minutes > 1440) continue;
        int32_t j = c.julian;
        int16_t t = c.minutes;
        int32_t offset = c.offset;
        INTOFS(j, t, c.interval, 2, offset);
        EXPECT_EQ(j, c.julian) << c.interval << " at " << c.julian << "," << c.minutes;
        EXPECT_EQ(t, c.minutes) << c.interval << " at " << c.julian << "," << c.minutes;
        EXPECT_EQ(offset, c.offset);
    }
    // Another offset is measured from the boundary before; none leaves the
    // time at the boundary after.
    int32_t j = kFri;
    int16_t t = 615;
    int32_t offset = 30;
    // The boundary before 615 is 600, and 600 + 30 is 630.
    INTOFS(j, t, 60, 2, offset);
    EXPECT_EQ(j, kFri);
    EXPECT_EQ(t, 630);
    t = 615;
    offset = 0;
    INTOFS(j, t, 60, 2, offset);
    EXPECT_EQ(t, 660);
    j = kFri;
    t = 600;
    offset = 2 * 1440;
    // The boundary before is 28 February 24:00, and two days on is 2 March 24:00.
    INTOFS(j, t, kMonth, 2, offset);
    EXPECT_EQ(j, DAYNUM(1999, 3, 2));
    EXPECT_EQ(t, 1440);
}

TEST(IntervalOffset, UnknownOperationsAndEmptyIntervalsChangeNothing) {
    int32_t j = kFri;
    int16_t t = 615;
    int32_t offset = 77;
    INTOFS(j, t, 60, 3, offset);
    INTOFS(j, t, 60, -1, offset);
    EXPECT_EQ(j, kFri);
    EXPECT_EQ(t, 615);
    EXPECT_EQ(offset, 77);
    // An interval of 0 leaves the time alone but still writes the offset, so 77 becomes 0.
    INTOFS(j, t, 0, 1, offset);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(t, 615);
    // A week before 1900 keeps offsets within the week.
    j = -1;  // Saturday 30 December 1899
    t = 600;
    INTOFS(j, t, kWeek, 1, offset);
    EXPECT_EQ(offset, 6 * 1440 + 600);
    EXPECT_EQ(j, -1);
    EXPECT_EQ(t, 1440);
}

}  // namespace
}  // namespace kavri
