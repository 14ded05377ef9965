#include "dates/interval_step.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "dates/calendar.h"
#include "dates/day_number.h"
#include "dates/time_of_day.h"

namespace kavri {

namespace {

// How an interval is stepped: by minutes, or by calendar months with the
// interval given in days.
struct IntervalKind {
    bool calendar;
    int64_t amount;  // minutes, or days for calendar stepping
};

IntervalKind classify(int32_t interval, int16_t daysFlag) {
    int64_t amount = interval;
    if (daysFlag != 0) {
        if (amount >= 27) return {true, amount};
        amount *= 1440;
    }
    if (amount > 40000) return {true, amount / 1440};
    return {false, amount};
}

// Months per calendar step: 30 days step one month and 365 days twelve. From a
// year on, steps are whole years, so that 730 days step 24 months.
int64_t monthsPerStep(int64_t days) {
    if (days >= 365) return days / 365 * 12;
    return std::max<int64_t>(1, days / 29);
}

// The day `months` months on from (y, m, d), or kNoDate outside the years.
int32_t monthsOn(int16_t y, int16_t m, int16_t d, int64_t months) {
    const int64_t all = int64_t{m} - 1 + months;
    const int64_t year = y + calendar::floorDiv(all, 12);
    const int month = static_cast<int>(calendar::floorMod(all, 12)) + 1;
    if (year < calendar::kFirstYear || year > calendar::kLastYear) return kNoDate;
    const auto y2 = static_cast<int32_t>(year);
    // A date from the 27th on stands for the end of its month.
    const int day = d < 27 ? d : calendar::lastDayOfMonth(y2, month);
    return static_cast<int32_t>(calendar::dayNumber(y2, month, day));
}

void stepCalendar(int64_t days, int16_t count, int32_t startJulian, int32_t& endJulian) {
    int16_t y = 0;
    int16_t m = 0;
    int16_t d = 0;
    if (DAYYMD(startJulian, y, m, d) != 0) {
        endJulian = kNoDate;
        return;
    }
    endJulian = monthsOn(y, m, d, count * monthsPerStep(days));
}

}  // namespace

AddintResult ADDINT(const AddintRequest& q) {
    AddintResult r;
    const IntervalKind kind = classify(q.interval, q.daysFlag);
    if (kind.calendar) {
        int32_t julian = 0;
        stepCalendar(kind.amount, q.count, q.startJulian, julian);
        if (julian == kNoDate) {
            r.endJulian = kNoDate;
            r.endMinutes = q.startMinutes;
            return r;
        }
        NRMTIL(julian, q.startMinutes, r.endJulian, r.endMinutes);
        return r;
    }
    // Whole days and the remaining minutes of count * interval, exactly: in
    // single precision a step of a week or eight hours can come out a minute
    // short after a few hundred intervals.
    const int64_t span = int64_t{q.count} * kind.amount;
    const int64_t julian = int64_t{q.startJulian} + span / 1440;
    const int64_t minutes = int64_t{q.startMinutes} + span % 1440;
    const int64_t carry = calendar::floorDiv(minutes - 1, 1440);
    NRMTIL(calendar::saturate32(julian + carry), static_cast<int32_t>(minutes - carry * 1440),
           r.endJulian, r.endMinutes);
    return r;
}

int16_t CNTINT(int32_t interval, int16_t daysFlag, int32_t firstJulian, int16_t firstMinutes,
               int32_t secondJulian, int16_t secondMinutes) {
    const IntervalKind kind = classify(interval, daysFlag);
    if (kind.calendar) {
        int16_t y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
        if (DAYYMD(firstJulian, y1, m1, d1) != 0 || DAYYMD(secondJulian, y2, m2, d2) != 0) {
            return 0;
        }
        const int64_t months = 12 * (int64_t{y2} - y1) + (m2 - m1) + (d2 - d1) / 27;
        if (kind.amount <= 31) return calendar::saturate16(months);
        return calendar::saturate16(months / (kind.amount / 30));
    }
    const int64_t dayDiff = int64_t{secondJulian} - firstJulian;
    const int32_t minuteDiff = int32_t{secondMinutes} - firstMinutes;
    if (kind.amount == 1440) return calendar::saturate16(dayDiff + minuteDiff / 1440);
    if (kind.amount == 0) return 0;
    const auto amount = static_cast<float>(kind.amount);
    const float q =
        static_cast<float>(dayDiff) / amount * 1440.0f + static_cast<float>(minuteDiff) / amount;
    const float magnitude = std::fabs(q) + 0.001f;
    return toInt16(q < 0.0f ? -magnitude : magnitude);
}

void stepTimes(int32_t interval, int16_t daysFlag, int32_t startJulian, int16_t startMinutes,
               std::span<int32_t> days, std::span<int16_t> minutes) {
    const std::size_t n = std::min({days.size(), minutes.size(), kMaxStepTimes});
    const IntervalKind kind = classify(interval, daysFlag);
    if (kind.calendar) {
        // The start's date once; each value is its own count of months on.
        int16_t y = 0;
        int16_t m = 0;
        int16_t d = 0;
        const bool dated = DAYYMD(startJulian, y, m, d) == 0;
        const int64_t perStep = monthsPerStep(kind.amount);
        for (std::size_t k = 0; k < n; ++k) {
            const int32_t julian =
                dated ? monthsOn(y, m, d, static_cast<int64_t>(k) * perStep) : kNoDate;
            if (julian == kNoDate) {
                days[k] = kNoDate;
                minutes[k] = startMinutes;
            } else {
                NRMTIL(julian, startMinutes, days[k], minutes[k]);
            }
        }
        return;
    }
    // The start normalised to minutes 1..1440, then one interval (whole
    // days and the minutes left) at a time, with at most one carry.
    const int64_t carry = calendar::floorDiv(int64_t{startMinutes} - 1, 1440);
    const int64_t day = int64_t{startJulian} + carry;
    const auto minute = static_cast<int32_t>(int64_t{startMinutes} - carry * 1440);
    const int64_t wholeDays = calendar::floorDiv(kind.amount, 1440);
    const auto rest = static_cast<int32_t>(kind.amount - wholeDays * 1440);
    const auto run = [&](auto dayNow, auto dayOut) {
        const auto step = static_cast<decltype(dayNow)>(wholeDays);
        int32_t minuteNow = minute;
        for (std::size_t k = 0; k < n; ++k) {
            days[k] = dayOut(dayNow);
            minutes[k] = static_cast<int16_t>(minuteNow);
            dayNow += step;
            minuteNow += rest;
            if (minuteNow > 1440) {
                minuteNow -= 1440;
                ++dayNow;
            }
        }
    };
    // Days well inside the 32-bit range stay inside it over any run (at
    // most 32767 steps of under 8192 days each); others saturate, as
    // ADDINT's do.
    constexpr int64_t kSafeDay = int64_t{1} << 30;
    constexpr int64_t kSafeStep = 8192;
    if (day > -kSafeDay && day < kSafeDay && wholeDays > -kSafeStep && wholeDays < kSafeStep) {
        run(static_cast<int32_t>(day), [](int32_t d) { return d; });
    } else {
        run(day, [](int64_t d) { return calendar::saturate32(d); });
    }
}

}  // namespace kavri
