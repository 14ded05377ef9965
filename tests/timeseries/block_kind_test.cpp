// Block spans of the regular time-series store: the block that holds a day
// for each interval, the step to the next block, and the Sunday rule of
// weekly blocks.
#include "timeseries/block_kind.h"

#include <gtest/gtest.h>

#include <vector>

#include "dates/day_number.h"

namespace kavri::test {
namespace {

// Checks BLKBEG, BLKNXT and blockFirstDay against dates written out by hand, with DAYNUM turning
// each date into a day number. The first two tests run tables of cases that carry their own
// expected dates, and the last compares day numbers directly. No state passes between the tests,
// so they can run in any order.
struct Ymd {
    int16_t y, m, d;
};

TEST(BlockKind, BlockThatHoldsADay) {
    struct Case {
        int32_t interval;
        Ymd date;
        Ymd start;
        int16_t kind;
    };
    // The rows sit on both sides of each change of kind: 59 minutes still gives a daily block and
    // 60 a monthly one, 1440 a yearly one, 10080 a block of ten years and 525600 a block of a
    // hundred.
    const std::vector<Case> cases = {
        {1, {1999, 3, 5}, {1999, 3, 5}, 1},       {30, {1999, 3, 5}, {1999, 3, 5}, 1},
        {59, {1999, 3, 5}, {1999, 3, 5}, 1},      {60, {1999, 3, 5}, {1999, 3, 1}, 2},
        {720, {1999, 12, 31}, {1999, 12, 1}, 2},  {1439, {1999, 3, 5}, {1999, 3, 1}, 2},
        {1440, {1999, 3, 5}, {1999, 1, 1}, 3},    {10079, {2000, 2, 29}, {2000, 1, 1}, 3},
        {10080, {1999, 12, 31}, {1990, 1, 1}, 4}, {43200, {2000, 1, 1}, {2000, 1, 1}, 4},
        {525599, {2009, 6, 30}, {2000, 1, 1}, 4}, {525600, {1999, 12, 31}, {1900, 1, 1}, 5},
        {525600, {2000, 1, 1}, {2000, 1, 1}, 5},  {525600, {2150, 7, 4}, {2100, 1, 1}, 5},
    };
    for (const Case& c : cases) {
        const BlkbegResult got =
            BLKBEG({.julian = DAYNUM(c.date.y, c.date.m, c.date.d), .interval = c.interval});
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.kind, c.kind) << c.interval;
        EXPECT_EQ(got.year, c.start.y) << c.interval << " " << c.date.y;
        EXPECT_EQ(got.month, c.start.m) << c.interval;
        EXPECT_EQ(got.day, c.start.d) << c.interval;
    }
    // A missing date is refused with status -1, and the year and kind come back as zero rather
    // than as a block a caller might use.
    const BlkbegResult none = BLKBEG({.julian = kNoDate, .interval = 60});
    EXPECT_EQ(none.status, -1);
    EXPECT_EQ(none.year, 0);
    EXPECT_EQ(none.kind, 0);
}

TEST(BlockKind, NextBlockStart) {
    struct Case {
        int16_t kind;
        Ymd from;
        Ymd to;
    };
    const std::vector<Case> cases = {
        {1, {1999, 1, 31}, {1999, 2, 1}},  {1, {1999, 2, 28}, {1999, 3, 1}},
        {1, {2000, 2, 28}, {2000, 2, 29}}, {1, {1999, 12, 31}, {2000, 1, 1}},
        {2, {1999, 1, 1}, {1999, 2, 1}},   {2, {1999, 12, 1}, {2000, 1, 1}},
        {3, {1999, 1, 1}, {2000, 1, 1}},   {4, {1990, 1, 1}, {2000, 1, 1}},
        {5, {1900, 1, 1}, {2000, 1, 1}},
    };
    for (const Case& c : cases) {
        // BLKNXT writes the next block's date over its arguments, so it gets a copy and the table
        // row stays as it was.
        Ymd b = c.from;
        int32_t next = 0;
        BLKNXT(b.y, b.m, b.d, c.kind, next);
        EXPECT_EQ(b.y, c.to.y) << c.kind;
        EXPECT_EQ(b.m, c.to.m) << c.kind;
        EXPECT_EQ(b.d, c.to.d) << c.kind;
        EXPECT_EQ(next, DAYNUM(c.to.y, c.to.m, c.to.d)) << c.kind;
    }
    // 1 January 1999 is day 36160 (99 years with 24 leap days after day 1).
    Ymd b{1998, 12, 31};
    int32_t next = 0;
    BLKNXT(b.y, b.m, b.d, 1, next);
    EXPECT_EQ(next, 36160);
}

// Going back to the Sunday can leave the year: Monday 1 January 1990 goes back one day to 31
// December 1989, Saturday 1 January 2000 six days to 26 December 1999. A Sunday stays where it is.
TEST(BlockKind, WeeklyBlocksStartOnTheSundayOnOrBefore) {
    // 1 January 1990 was a Monday, 1 January 2000 a Saturday, 1 January 1989
    // a Sunday.
    EXPECT_EQ(blockFirstDay(DAYNUM(1990, 1, 1), 10080), DAYNUM(1989, 12, 31));
    EXPECT_EQ(blockFirstDay(DAYNUM(2000, 1, 1), 10080), DAYNUM(1999, 12, 26));
    EXPECT_EQ(blockFirstDay(DAYNUM(1989, 1, 1), 10080), DAYNUM(1989, 1, 1));
    // Intervals other than the weekly one return the day unchanged, even though this one is a
    // Monday.
    for (const int32_t interval : {1, 60, 1440, 43200, 525600}) {
        EXPECT_EQ(blockFirstDay(DAYNUM(1990, 1, 1), interval), DAYNUM(1990, 1, 1)) << interval;
    }
}

}  // namespace
}  // namespace kavri::test
