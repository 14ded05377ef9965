// Stepping a date and time by whole intervals, and counting the intervals
// between two of them. Intervals are minutes, or days when the days flag is
// not 0. Month and year intervals (above 40000 minutes, or 27 days or more)
// step by calendar months and keep a date at the end of its month there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kavri {

// The steps ADDINT takes: count intervals from (startJulian, startMinutes).
struct AddintRequest {
    int32_t interval = 0;
    int16_t daysFlag = 0;
    int16_t count = 0;
    int32_t startJulian = 0;
    int16_t startMinutes = 0;
};

// Where ADDINT lands.
struct AddintResult {
    int32_t endJulian = 0;
    int16_t endMinutes = 0;
};

// ADDINT: ADD INTervals.
// (endJulian, endMinutes) = (startJulian, startMinutes) + count intervals,
// normalised to minutes 1..1440. It cannot fail: a calendar step that starts
// or lands outside the years 100..32767 gives endJulian = kNoDate (and the
// start's minutes).
[[nodiscard]] AddintResult ADDINT(const AddintRequest& q);

// CNTINT: CouNT INTervals.
// Number of intervals from the first date and time to the second (negative
// when the second is earlier). Calendar counting ignores the times.
int16_t CNTINT(int32_t interval, int16_t daysFlag, int32_t firstJulian, int16_t firstMinutes,
               int32_t secondJulian, int16_t secondMinutes);

// The times of a run of values from (startJulian, startMinutes): value k
// at ADDINT(interval, daysFlag, k, startJulian, startMinutes), for k from 0
// to the shorter span's size less one (at most kMaxStepTimes values), made
// one interval at a time instead of by a multiplication each.
inline constexpr std::size_t kMaxStepTimes = 32767;  // ADDINT's counts
void stepTimes(int32_t interval, int16_t daysFlag, int32_t startJulian, int16_t startMinutes,
               std::span<int32_t> days, std::span<int16_t> minutes);

}  // namespace kavri
