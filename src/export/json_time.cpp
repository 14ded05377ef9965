/*
 * Turns a day number plus minutes, or a clock reading, into fixed-width ISO text, with the
 * calendar arithmetic left to DAYYMD.
 */
#include "export/json_time.h"

#include <cstdio>
#include <limits>

#include "dates/day_number.h"

namespace kavri {

namespace {

constexpr int64_t kDayMinutes = 1440;

}  // namespace

std::string isoDateTime(int32_t day, int64_t minutes) {
    if (minutes < 0) return {};
    const int64_t whole = minutes / kDayMinutes;
    const int64_t rest = minutes % kDayMinutes;
    // Minutes of 1440 or more carry into the day: day 1 with 1800 minutes gives day 2 at 06:00.
    // The sum is 64-bit so that it can be compared with the int32_t limit before the narrowing
    // cast below.
    const int64_t date = int64_t{day} + whole;
    if (date > std::numeric_limits<int32_t>::max()) return {};
    int16_t year = 0;
    int16_t month = 0;
    int16_t dayOfMonth = 0;
    if (DAYYMD(static_cast<int32_t>(date), year, month, dayOfMonth) != 0 || year < 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00", int{year}, int{month},
                  int{dayOfMonth}, static_cast<int>(rest / 60), static_cast<int>(rest % 60));
    return text;
}

std::string isoDate(const ClockTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", int{t.year}, int{t.month}, int{t.day});
    return text;
}

std::string isoTime(const ClockTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int{t.hour}, int{t.minute}, int{t.second});
    return text;
}

}  // namespace kavri
