/*
 * Finds the standard boundary at or after a time and the minutes the time lies past the boundary
 * before it. INTOFS normalises the time, place picks the rule for the interval's length, and the
 * chosen helper returns offset and boundary together in a Placement. Operation 2 then steps back
 * one interval with ADDINT before it adds the caller's offset.
 */
#include "dates/interval_offset.h"

#include "dates/calendar.h"
#include "dates/day_number.h"
#include "dates/interval_step.h"
#include "dates/time_of_day.h"

namespace kavri {

namespace {

constexpr int32_t kWeek = 10080;
constexpr int32_t kLongestMonth = 50000;

// A normalised time, its offset, and the boundary at or after it.
struct Placement {
    int32_t offset = 0;
    int32_t boundaryJulian = 0;
    int16_t boundaryMinutes = 0;
};

Placement withinDay(int32_t j, int16_t t, int32_t interval) {
    Placement p{(t + interval) % interval, j, t};
    // At minute 500 with an interval of 360 the offset is 140 and the boundary is 500 + 360 - 140
    // = 720.
    if (p.offset != 0) NRMTIL(j, t + interval - p.offset, p.boundaryJulian, p.boundaryMinutes);
    return p;
}

Placement withinWeek(int32_t j, int16_t t) {
    const int16_t weekday = WEEKDY(j);
    Placement p{(weekday - 1) * 1440 + t, j, t};
    // Saturday 24:00 works out as 6 * 1440 + 1440 = 10080, a full week, but it is itself the
    // boundary.
    if (weekday == 7 && t == 1440) p.offset = 0;
    if (p.offset != 0) NRMTIL(j, t + kWeek - p.offset, p.boundaryJulian, p.boundaryMinutes);
    return p;
}

Placement withinMonth(int32_t j, int16_t t) {
    Placement p{0, j, t};
    int16_t y = 0, m = 0, d = 0;
    if (DAYYMD(j, y, m, d) != 0) return p;
    const int last = calendar::lastDayOfMonth(y, m);
    if (t == 1440 && d == last) return p;
    // From day 28 the offset is dropped, yet the boundary is still the end of the month, so
    // operation 1 can move the time and report offset 0.
    p.offset = d >= 28 ? 0 : (d - 1) * 1440 + t;
    p.boundaryJulian = static_cast<int32_t>(calendar::dayNumber(y, m, last));
    p.boundaryMinutes = 1440;
    return p;
}

Placement withinYear(int32_t j, int16_t t) {
    Placement p{0, j, t};
    int16_t y = 0, m = 0, d = 0;
    if (DAYYMD(j, y, m, d) != 0) return p;
    if (t == 1440 && m == 12 && d == 31) return p;
    const auto firstOfYear = static_cast<int32_t>(calendar::dayNumber(y, 1, 1));
    p.offset = (m == 12 && d >= 30) ? 0 : (j - firstOfYear) * 1440 + t;
    p.boundaryJulian = static_cast<int32_t>(calendar::dayNumber(y, 12, 31));
    p.boundaryMinutes = 1440;
    return p;
}

Placement place(int32_t j, int16_t t, int32_t interval) {
    if (interval < 1) return Placement{0, j, t};
    if (interval <= 1440) return withinDay(j, t, interval);
    // Must come before the month test, since 10080 is below kLongestMonth too.
    if (interval == kWeek) return withinWeek(j, t);
    if (interval <= kLongestMonth) return withinMonth(j, t);
    return withinYear(j, t);
}

}  // namespace

void INTOFS(int32_t& julian, int16_t& minutes, int32_t interval, int16_t operation,
            int32_t& offset) {
    if (operation < 0 || operation > 2) return;
    int32_t j = 0;
    int16_t t = 0;
    NRMTIM(julian, minutes, j, t);
    const Placement p = place(j, t, interval);
    if (operation == 0) {
        offset = p.offset;
        return;
    }
    julian = p.boundaryJulian;
    minutes = p.boundaryMinutes;
    if (operation == 1) {
        offset = p.offset;
        return;
    }
    // With a monthly interval and offset 600, a time on 15 March goes to 31 March 24:00, back to
    // the end of February, then on to minute 600 of 1 March.
    if (offset != 0) {
        const AddintResult back = ADDINT(
            {.interval = interval, .count = -1, .startJulian = julian, .startMinutes = minutes});
        julian = back.endJulian;
        minutes = back.endMinutes;
        // kNoDate is a marker; adding days to it would turn a failure into an ordinary day number.
        if (julian == kNoDate) return;
        // Whole days of the offset go to the day number, so no sum overflows.
        const int64_t total = int64_t{minutes} + offset;
        const int64_t days = calendar::floorDiv(total, 1440);
        NRMTIL(calendar::saturate32(julian + days), static_cast<int32_t>(total - days * 1440),
               julian, minutes);
    }
}

}  // namespace kavri
