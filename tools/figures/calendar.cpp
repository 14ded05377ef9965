/*
 * Converts between a local date and time and a count of minutes from 1970, by way of a day number.
 * isoMinutes reads text into that count; dayLabel and clockLabel split it again into day and
 * minute of day. Both use floorDiv, so minutes before 1970 fall in the right day. No time zone
 * enters anywhere.
 */
#include "figures/calendar.h"

#include <cstdio>

namespace kavri::figures {

namespace {

// Days from 1 January 1970 of a Gregorian date, and back (H. Hinnant's
// civil-day algorithms).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count with the year before, which puts the leap day at the year's end.
    // 1 March 1970 then has doy 0, yoe 370 and doe 135139, and the result is 59.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 gives 3, and 10 gives 1, a January that belongs to the next
    // year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Rounds down where / rounds toward zero: -1 over 1440 gives -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

std::optional<int64_t> isoMinutes(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores the characters read but is not counted in the return value, hence 5. What follows
    // must be seconds up to the very end, so a trailing "Z" is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used) != 5) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(used) < text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + used, ":%2d%n", &s, &more) != 1 ||
            static_cast<std::size_t>(used + more) != text.size()) {
            return std::nullopt;
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 24 || mi < 0 || mi > 59 || s < 0 ||
        s > 59) {
        return std::nullopt;
    }
    // Hour 24 runs into the next day, and seconds are checked but not counted. "1970-01-02T06:00"
    // gives 1440 + 360 = 1800.
    return daysFromCivil(y, mo, d) * 1440 + h * 60 + mi;
}

std::string dayLabel(int64_t minutes) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int64_t y = 0;
    int m = 1, d = 1;
    civilFromDays(floorDiv(minutes, 1440), y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d %s %lld", d, kMonths[(m - 1) % 12],
                  static_cast<long long>(y));
    return buf;
}

std::string clockLabel(int64_t minutes) {
    // Minute -1 lies in day -1 and gives 1439, shown as 23:59.
    const int64_t inDay = minutes - floorDiv(minutes, 1440) * 1440;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(inDay / 60),
                  static_cast<int>(inDay % 60));
    return buf;
}

}  // namespace kavri::figures
