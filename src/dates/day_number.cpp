#include "dates/day_number.h"

#include <algorithm>

#include "dates/calendar.h"

namespace kavri {

int32_t DAYNUM(int16_t year, int16_t month, int16_t day) {
    int32_t y = year;
    if (y < 100) y += 1900;
    if (month < 1 || month > 12) return kNoDate;
    // Years of 16 bits keep the result well inside 32 bits.
    return static_cast<int32_t>(calendar::dayNumber(y, month, day));
}

int16_t DAYYMD(int32_t julian, int16_t& year, int16_t& month, int16_t& day) {
    using calendar::dayNumber;
    if (julian < dayNumber(calendar::kFirstYear, 1, 1) ||
        julian > dayNumber(calendar::kLastYear, 12, 31)) {
        return -1;
    }
    // Estimate the year, then step forward to the first 1 January after the day.
    int32_t y =
        static_cast<int32_t>((static_cast<double>(julian) + calendar::kDayNumberBias) / 365.2425);
    bool found = false;
    for (int step = 0; step < 20; ++step) {
        if (julian < dayNumber(y, 1, 1)) {
            found = true;
            break;
        }
        ++y;
    }
    if (!found) return -1;
    --y;
    const int64_t firstOfYear = dayNumber(y, 1, 1);
    // A month estimate never more than one month ahead, corrected forward.
    int m = static_cast<int>(std::min<int64_t>(12, (julian - firstOfYear + 28) / 28));
    while (m <= 12 && dayNumber(y, m, 1) <= julian) ++m;
    --m;
    year = static_cast<int16_t>(y);
    month = static_cast<int16_t>(m);
    day = static_cast<int16_t>(julian - dayNumber(y, m, 1) + 1);
    return 0;
}

int16_t WEEKDY(int32_t julian) {
    // Day 0 (31 December 1899) was a Sunday; the remainder is taken toward
    // minus infinity so that days before it keep the range 1..7.
    return static_cast<int16_t>(calendar::floorMod(julian, 7) + 1);
}

}  // namespace kavri
