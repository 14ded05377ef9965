/*
 * Folds out-of-range minutes into the day number, in 64 bits so that extreme days saturate instead
 * of overflowing.
 */
#include "dates/time_of_day.h"

#include "dates/calendar.h"

namespace kavri {

void NRMTIL(int32_t julian, int32_t minutes, int32_t& outJulian, int16_t& outMinutes) {
    int64_t j = julian;
    int32_t t = minutes;
    if (t > 1440) {
        j += t / 1440;
        t %= 1440;
    } else if (t < 0) {
        j += t / 1440 - 1;
        t = t % 1440 + 1440;
    }
    // Exact multiples end here: 2880 on day 5 is minute 0 of day 7, stored as 1440 of day 6.
    if (t == 0) {
        --j;
        t = 1440;
    }
    outJulian = calendar::saturate32(j);
    outMinutes = static_cast<int16_t>(t);
}

void NRMTIM(int32_t julian, int16_t minutes, int32_t& outJulian, int16_t& outMinutes) {
    NRMTIL(julian, minutes, outJulian, outMinutes);
}

}  // namespace kavri
