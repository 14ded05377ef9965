/*
 * Finds the calendar block of a regular time series that holds a given day, and steps from block
 * to block. BLKBEG cuts a date back to the start of the span that blockKind picks for the
 * interval, and BLKNXT moves such a start on by one span of the same kind. blockFirstDay then
 * shifts the day number of a start for weekly series.
 */
#include "timeseries/block_kind.h"

#include <limits>

#include "dates/day_number.h"

namespace kavri {

namespace {

constexpr int16_t kDecadeYears = 10;
constexpr int16_t kCenturyYears = 100;
constexpr int16_t kMonthsPerYear = 12;

}  // namespace

int16_t blockKind(int32_t interval) {
    // Each limit belongs to the next larger block: 59 minutes gives a day, 60 a month, 1440 a
    // year, 10080 a decade and 525600 a century.
    if (interval < block::kHour) return block::kDay;
    if (interval < block::kDayMinutes) return block::kMonth;
    if (interval < block::kWeek) return block::kYear;
    if (interval < block::kYearMinutes) return block::kDecade;
    return block::kCentury;
}

BlkbegResult BLKBEG(const BlkbegRequest& q) {
    int16_t y = 0;
    int16_t m = 0;
    int16_t d = 0;
    if (DAYYMD(q.julian, y, m, d) != 0) return {};
    BlkbegResult r{.year = y, .month = 1, .day = 1, .kind = blockKind(q.interval), .status = 0};
    switch (r.kind) {
        case block::kDay:
            r.month = m;
            r.day = d;
            break;
        case block::kMonth:
            r.month = m;
            break;
        case block::kDecade:
            // 1987 % 10 = 7 is taken off, giving 1980; month and day keep their initial 1.
            r.year = static_cast<int16_t>(y - y % kDecadeYears);
            break;
        case block::kCentury:
            r.year = static_cast<int16_t>(y - y % kCenturyYears);
            break;
        default:
            break;
    }
    return r;
}

void BLKNXT(int16_t& year, int16_t& month, int16_t& day, int16_t kind, int32_t& nextFirstDay) {
    // Work in 32-bit copies: 32700 + 100 = 32800 would not fit the 16-bit year, and an early
    // return must leave the caller's date unchanged.
    int32_t y = year;
    int32_t m = month;
    int32_t d = day;
    switch (kind) {
        case block::kDay:
            ++d;  // DAYNUM carries day 32 of January into February
            break;
        case block::kMonth:
            if (++m > kMonthsPerYear) {
                m = 1;
                ++y;
            }
            break;
        case block::kYear:
            ++y;
            break;
        case block::kDecade:
            y += kDecadeYears;
            break;
        default:
            y += kCenturyYears;
            break;
    }
    if (y > std::numeric_limits<int16_t>::max()) {
        nextFirstDay = kNoDate;
        return;
    }
    nextFirstDay =
        DAYNUM(static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d));
    if (kind == block::kDay) {
        // Back to a calendar date, so that the next step starts from it.
        int16_t ny = 0;
        int16_t nm = 0;
        int16_t nd = 0;
        if (DAYYMD(nextFirstDay, ny, nm, nd) != 0) {
            nextFirstDay = kNoDate;
            return;
        }
        y = ny;
        m = nm;
        d = nd;
    }
    year = static_cast<int16_t>(y);
    month = static_cast<int16_t>(m);
    day = static_cast<int16_t>(d);
}

int32_t blockFirstDay(int32_t julian, int32_t interval) {
    // With Sunday as weekday 1, a Wednesday (4) goes back three days and a Sunday stays where it
    // is.
    if (interval == block::kWeek) return julian - WEEKDY(julian) + 1;
    return julian;
}

}  // namespace kavri
