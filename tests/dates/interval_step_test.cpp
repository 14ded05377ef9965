/*
 * Checks date arithmetic on regular time intervals: adding a number of intervals to a moment,
 * counting the intervals between two moments, and filling arrays with the times of a whole run.
 * Hand-worked cases fix the rules for minute steps, calendar steps and counting. The later tests
 * then lean on ADDINT: CNTINT must give back the count that ADDINT stepped by, and stepTimes must
 * give each value the time ADDINT gives it alone. An error in ADDINT could therefore surface in
 * those tests too, so look at the AddInterval cases first.
 */
#include "dates/interval_step.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dates/day_number.h"
#include "dates/interval_table.h"

namespace kavri {
namespace {

constexpr int32_t kHour = 60;
constexpr int32_t kDay = 1440;
constexpr int32_t kWeek = 10080;
// A month is passed as 30 days of minutes and a year as 365, but these values select calendar
// steps: one kMonth from 31 December 24:00 ends on 31 January, 31 days later.
constexpr int32_t kMonth = 43200;
constexpr int32_t kYear = 525600;

// A day number with the minutes into that day. Results keep the minutes in 1..1440, so midnight is
// 1440 of the day that ends and not 0 of the next; starts may lie outside that range.
struct Moment {
    int32_t julian;
    int16_t minutes;
    bool operator==(const Moment&) const = default;
};

// Lets a failed comparison and the messages below show the day and minutes.
std::ostream& operator<<(std::ostream& os, const Moment& m) {
    return os << "(" << m.julian << ", " << m.minutes << ")";
}

Moment step(int32_t interval, int16_t daysFlag, int16_t count, Moment start) {
    const AddintResult end = ADDINT({.interval = interval,
                                     .daysFlag = daysFlag,
                                     .count = count,
                                     .startJulian = start.julian,
                                     .startMinutes = start.minutes});
    return {end.endJulian, end.endMinutes};
}

Moment on(int16_t y, int16_t m, int16_t d, int16_t minutes) {
    return {DAYNUM(y, m, d), minutes};
}

TEST(AddInterval, MinuteStepsEndAt2400NotMidnight) {
    const int32_t j = DAYNUM(1999, 3, 5);
    struct Case {
        int32_t interval;
        int16_t daysFlag, count;
        Moment start, end;
    };
    // Minutes are added first and the day is settled afterwards. For 15 x -97 from 1440 the sum is
    // 1440 - 1455 = -15, which is minute 1425 of the day before. For three days from minute 0 the
    // sum is 4320, which is 1440 of day j + 2. A count of 0 still brings the start into range:
    // 1441 becomes minute 1 of the next day.
    const std::array<Case, 12> cases = {{
        {kHour, 0, 23, {j, 60}, {j, 1440}},
        {kHour, 0, -1, {j, 60}, {j - 1, 1440}},
        {kHour, 0, 24, {j, 60}, {j + 1, 60}},
        {15, 0, 4, {j, 1440}, {j + 1, 60}},
        {15, 0, -97, {j, 1440}, {j - 1, 1425}},
        {kDay, 0, 3, {j, 0}, {j + 2, 1440}},
        {kDay, 0, -3, {j, 615}, {j - 3, 615}},
        {kWeek, 0, -2, {j, 1440}, {j - 14, 1440}},
        {720, 0, 0, {j, 1441}, {j + 1, 1}},
        {1, 1, 2, {j, 600}, {j + 2, 600}},     // days
        {7, 1, 1, {j, 600}, {j + 7, 600}},     // a week given in days
        {26, 1, -1, {j, 600}, {j - 26, 600}},  // still stepped in minutes
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(step(c.interval, c.daysFlag, c.count, c.start), c.end)
            << c.interval << " x " << c.count;
    }
}

TEST(AddInterval, LongRunsOfMinuteStepsLandExactly) {
    // In single precision these come out a minute short.
    const Moment start = on(1999, 1, 31, 1440);
    // 730 x 8 hours = 243 days and 480 minutes after 24:00.
    EXPECT_EQ(step(480, 0, 730, start), on(1999, 10, 2, 480));
    // 730 x 480 minutes is 243 days and 480 minutes; going back, 1440 - 480 leaves minute 960 on
    // the day 243 days earlier.
    EXPECT_EQ(step(480, 0, -730, start), on(1998, 6, 2, 960));
    EXPECT_EQ(step(kWeek, 0, 1000, start), (Moment{start.julian + 7000, 1440}));
    EXPECT_EQ(step(kWeek, 0, -121, start), (Moment{start.julian - 847, 1440}));
    // 1440 + 32767 minutes = 23 days and 1087 minutes.
    EXPECT_EQ(step(1, 0, 32767, start), (Moment{start.julian + 23, 1087}));
}

TEST(AddInterval, MonthsAndYearsStepTheCalendar) {
    struct Case {
        int32_t interval;
        int16_t daysFlag, count;
        Moment start, end;
    };
    // A start near the end of a month lands on the last day of the target month: 27 January goes
    // to 28 or 29 February and 28 February to 31 March, while 26 January keeps its day. With the
    // days flag, 30 means a month, 365 a year and 730 two years.
    const std::array<Case, 15> cases = {{
        {kMonth, 0, 1, on(1999, 1, 27, 600), on(1999, 2, 28, 600)},
        {kMonth, 0, 1, on(2000, 1, 27, 600), on(2000, 2, 29, 600)},
        {kMonth, 0, 1, on(1999, 1, 26, 600), on(1999, 2, 26, 600)},
        {kMonth, 0, 1, on(1999, 12, 31, 1440), on(2000, 1, 31, 1440)},
        {kMonth, 0, 1, on(1999, 2, 28, 1440), on(1999, 3, 31, 1440)},
        {kMonth, 0, -1, on(1999, 3, 15, 1), on(1999, 2, 15, 1)},
        {kMonth, 0, -13, on(2000, 1, 31, 1440), on(1998, 12, 31, 1440)},
        {kMonth, 0, 24, on(1999, 6, 30, 1440), on(2001, 6, 30, 1440)},
        {kMonth, 0, 1, on(1999, 1, 15, 0), on(1999, 2, 14, 1440)},  // 00:00 is 24:00 before
        {kYear, 0, 1, on(2000, 2, 29, 1440), on(2001, 2, 28, 1440)},
        {kYear, 0, 4, on(2000, 2, 29, 1440), on(2004, 2, 29, 1440)},
        {kYear, 0, -1, on(1999, 3, 5, 720), on(1998, 3, 5, 720)},
        {30, 1, 2, on(1999, 1, 10, 600), on(1999, 3, 10, 600)},  // a month in days
        {365, 1, 1, on(1999, 12, 31, 1440), on(2000, 12, 31, 1440)},
        {730, 1, 1, on(1999, 3, 5, 600), on(2001, 3, 5, 600)},  // two years
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(step(c.interval, c.daysFlag, c.count, c.start), c.end)
            << c.interval << " x " << c.count << " from " << c.start;
    }
}

// Only the day is checked: a calendar step that leaves the supported years, or starts from no
// date, gives kNoDate.
TEST(AddInterval, CalendarStepsOutsideTheYearsHaveNoDate) {
    EXPECT_EQ(step(kYear, 0, -1000, on(1050, 6, 1, 600)).julian, kNoDate);
    EXPECT_EQ(step(kYear, 0, 32767, on(1999, 1, 1, 600)).julian, kNoDate);
    EXPECT_EQ(step(kMonth, 0, 1, {kNoDate, 600}).julian, kNoDate);
}

TEST(CountIntervals, CountsWholeIntervalsTowardZero) {
    const int32_t j = DAYNUM(1999, 3, 5);
    struct Case {
        int32_t interval;
        int16_t daysFlag;
        Moment first, second;
        int16_t count;
    };
    // Part intervals are dropped in both directions: 90 minutes hold one hour forward and -1
    // backward, not -2. A run of 1000 days in minutes is 1440000, far beyond 16 bits, so the count
    // stops at the limit. A month from a missing date counts as 0.
    const std::array<Case, 13> cases = {{
        {kHour, 0, {j, 60}, {j, 1440}, 23},
        {kHour, 0, {j, 60}, {j, 150}, 1},
        {kHour, 0, {j, 150}, {j, 60}, -1},
        {kDay, 0, {j, 1440}, {j - 2, 1440}, -2},
        {kWeek, 0, {j, 1440}, {j + 70, 1440}, 10},
        {1, 0, {0, 1}, {1000, 1}, 32767},  // saturates at 16 bits
        {1, 0, {1000, 1}, {0, 1}, -32768},
        {kMonth, 0, on(1999, 1, 31, 1), on(1999, 2, 28, 1440), 1},
        {kMonth, 0, on(1999, 3, 31, 600), on(1999, 2, 28, 600), -1},
        {kYear, 0, on(1999, 3, 5, 1), on(2001, 3, 5, 1440), 2},
        {kYear, 0, on(2001, 2, 28, 1), on(2000, 2, 29, 1), -1},
        {2, 1, {j, 600}, {j + 10, 600}, 5},  // days
        {kMonth, 0, {kNoDate, 1}, on(1999, 3, 5, 1), 0},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(CNTINT(c.interval, c.daysFlag, c.first.julian, c.first.minutes, c.second.julian,
                         c.second.minutes),
                  c.count)
            << c.interval << " from " << c.first << " to " << c.second;
    }
}

TEST(CountIntervals, InvertsAddIntervalForEveryRegularInterval) {
    const std::array<Moment, 7> starts = {
        on(1999, 1, 31, 1440), on(2000, 2, 29, 615), on(1950, 6, 15, 1), on(2023, 12, 30, 720),
        on(1900, 1, 1, 1439),  on(2099, 12, 31, 0),  on(1999, 3, 27, 7)};
    // Only the first kRegularIntervals entries of the table are used.
    for (int e = 0; e < kRegularIntervals; ++e) {
        const int32_t interval = kIntervalTable[static_cast<std::size_t>(e)].minutes;
        for (const Moment& start : starts) {
            for (int n = -1000; n <= 1000; ++n) {
                const Moment end = step(interval, 0, static_cast<int16_t>(n), start);
                // An assertion that ends the test, since one wrong rule could otherwise report up
                // to 14007 failures for each interval.
                ASSERT_EQ(CNTINT(interval, 0, start.julian, start.minutes, end.julian, end.minutes),
                          n)
                    << interval << " x " << n << " from " << start;
            }
        }
    }
}

// Stepping a run one interval at a time gives every value the time that
// ADDINT gives it on its own: minute, week, month and year intervals, days
// flagged, from ends of months, leap days, the first and last years,
// starts outside 1..1440 minutes and days at the ends of their range.
TEST(StepTimes, AgreesWithAddIntervalForEveryValue) {
    struct Kind {
        int32_t interval;
        int16_t daysFlag;
    };
    std::vector<Kind> kinds;
    for (int e = 0; e < kRegularIntervals; ++e) {
        kinds.push_back({kIntervalTable[static_cast<std::size_t>(e)].minutes, 0});
    }
    // Besides the table's intervals, these take values just beside a day (1439 and 1441), adjacent
    // values such as 40000 and 40001, and zero and negative intervals, for which stepTimes must
    // still agree with ADDINT.
    for (int32_t minutes : {7, 1439, 1441, 2880, 40000, 40001, 100000, 0, -5, -1440, -43200}) {
        kinds.push_back({minutes, 0});
    }
    // Flagged days on both sides of the change from plain to calendar steps: 26 is still stepped
    // in minutes, while 30 is a month and 365 a year.
    for (int32_t d : {1, 26, 27, 29, 30, 31, 58, 364, 365, 730, -1, -30}) kinds.push_back({d, 1});
    // The last two near the ends of 32-bit days, where ADDINT saturates.
    const std::array<Moment, 14> starts = {
        on(1999, 1, 31, 1440), on(2000, 2, 29, 615), on(1950, 6, 15, 1),   on(2023, 12, 30, 720),
        on(1900, 1, 1, 1439),  on(1999, 3, 27, 7),   on(100, 1, 1, 60),    on(32767, 12, 31, 1440),
        on(1999, 1, 1, 0),     on(1999, 1, 1, -100), on(1999, 1, 1, 3000), {kNoDate, 1440},
        {2147483000, 60},      {-2147483000, 60}};
    constexpr std::size_t kValues = 3000;
    std::vector<int32_t> days(kValues);
    std::vector<int16_t> minutes(kValues);
    for (const Kind& kind : kinds) {
        for (const Moment& start : starts) {
            stepTimes(kind.interval, kind.daysFlag, start.julian, start.minutes, days, minutes);
            // Value k lies k intervals after the start, so value 0 is the start itself, brought
            // into range in the same way as a count of 0.
            for (std::size_t k = 0; k < kValues; ++k) {
                const Moment expected =
                    step(kind.interval, kind.daysFlag, static_cast<int16_t>(k), start);
                ASSERT_EQ((Moment{days[k], minutes[k]}), expected)
                    << kind.interval << (kind.daysFlag != 0 ? " days" : " minutes") << ", value "
                    << k << " from " << start;
            }
        }
    }
}

TEST(StepTimes, LongestRunAndShortSpans) {
    // The longest run a read can ask for, at one minute and at one year
    // (which leaves the years on the way).
    std::vector<int32_t> days(kMaxStepTimes + 5, 1);
    // The five extra places hold 1, so a write past the longest run can be seen.
    std::vector<int16_t> minutes(kMaxStepTimes + 5, 1);
    const Moment start = on(1999, 12, 31, 1440);
    for (int32_t interval : {1, 525600}) {
        stepTimes(interval, 0, start.julian, start.minutes, days, minutes);
        // Samples every 97th value, as each one costs a separate ADDINT call.
        for (std::size_t k = 0; k < kMaxStepTimes; k += 97) {
            ASSERT_EQ((Moment{days[k], minutes[k]}),
                      step(interval, 0, static_cast<int16_t>(k), start))
                << interval << ", value " << k;
        }
        // Nothing is written past the longest run.
        EXPECT_EQ(days[kMaxStepTimes], 1);
        // The days are checked just past the run and the minutes at the very last place.
        EXPECT_EQ(minutes[kMaxStepTimes + 4], 1);
    }
    // The shorter span sets the count; empty spans are left alone.
    std::vector<int16_t> three(3, 0);
    // The days span has far more room, yet only three values are made: 24:00 on the start day,
    // then 01:00 and 02:00 of the next.
    stepTimes(60, 0, start.julian, start.minutes, days, three);
    EXPECT_EQ(three, (std::vector<int16_t>{1440, 60, 120}));
    // There is no result to compare; the call only has to return.
    stepTimes(60, 0, start.julian, start.minutes, {}, {});
}

}  // namespace
}  // namespace kavri
