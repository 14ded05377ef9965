/*
 * Takes a reading from the caller's source or, when that is empty, from the environment's fixed
 * instant and failing that the C library's clock. CURDAY reads through readClock, so a source that
 * returns a constant makes its result repeatable. Nothing is kept between calls, so two readings
 * taken around midnight can fall on different days.
 */
#include "dates/date_clock.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "common/numeric.h"
#include "dates/day_number.h"

namespace kavri {

namespace {

// SOURCE_DATE_EPOCH as a time, when it holds a plain number of seconds.
bool epochFromEnvironment(std::time_t& when) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr) return false;
    const std::string_view view(text, std::strlen(text));
    long long seconds = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), seconds);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "12x".
    if (error != std::errc() || end != view.data() + view.size() || view.empty()) return false;
    when = static_cast<std::time_t>(seconds);
    return true;
}

ClockReading fromTm(const std::tm& tm) {
    ClockReading r;
    r.year = clampInt16(tm.tm_year + 1900);
    r.month = static_cast<int16_t>(tm.tm_mon + 1);
    r.day = static_cast<int16_t>(tm.tm_mday);
    r.hour = static_cast<int16_t>(tm.tm_hour);
    r.minute = static_cast<int16_t>(tm.tm_min);
    r.second = static_cast<int16_t>(tm.tm_sec);
    return r;
}

}  // namespace

ClockReading readClock(const ClockSource& source) {
    return source ? source() : defaultClockReading();
}

ClockReading defaultClockReading() {
    std::tm tm{};
    std::time_t when = 0;
    if (epochFromEnvironment(when) && gmtime_r(&when, &tm) != nullptr) return fromTm(tm);
    when = std::time(nullptr);
    if (localtime_r(&when, &tm) != nullptr) return fromTm(tm);
    // Month 0 marks a reading that YMDTXT rejects.
    return ClockReading{};
}

void CURDAY(const ClockSource& clock, int16_t& year, int16_t& dayOfYear) {
    const ClockReading now = readClock(clock);
    year = now.year;
    // For 5 March 1999 the two day numbers differ by 63, giving day 64.
    dayOfYear = clampInt16(DAYNUM(now.year, now.month, now.day) - DAYNUM(now.year, 1, 1) + 1);
}

}  // namespace kavri
