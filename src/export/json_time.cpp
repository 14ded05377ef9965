/*
 * Turns day numbers with minutes, and clock readings, into ISO 8601 text. isoDateTime does the
 * full calendar conversion through DAYYMD. IsoTimes::at calls it only when the date changes and
 * otherwise overwrites the four clock digits in its kept text.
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
    // Added in 64 bits, so that a large count of minutes cannot overflow before the range test.
    // Day 10 with 1830 minutes gives date 11 and rest 390, so 06:30.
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

std::string_view IsoTimes::at(int32_t day, int64_t minutes) {
    constexpr std::size_t kLength = 19;  // "YYYY-MM-DDThh:mm:00"
    constexpr std::size_t kClock = 11;   // after "YYYY-MM-DDT"
    if (minutes < 0) return {};
    const int64_t date = int64_t{day} + minutes / kDayMinutes;
    if (date != day_) {
        day_ = date;
        // Only the whole days are passed: this makes the text at 00:00, and the digits of the time
        // are stored over it below.
        text_ = isoDateTime(day, minutes - minutes % kDayMinutes);
        dated_ = text_.size() == kLength;
    }
    // The fixed digit positions do not hold here, so the whole text is made for each call.
    if (!dated_) {  // no date, or a year beyond four digits
        day_ = -1;
        text_ = isoDateTime(day, minutes);
        return text_;
    }
    const auto rest = static_cast<int>(minutes % kDayMinutes);
    const auto digit = [](int n) { return static_cast<char>('0' + n); };
    const int hours = rest / 60;
    const int mins = rest % 60;
    text_[kClock] = digit(hours / 10);
    text_[kClock + 1] = digit(hours % 10);
    text_[kClock + 3] = digit(mins / 10);
    text_[kClock + 4] = digit(mins % 10);
    return text_;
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
