/*
 * Supplies the run's date and time from the first source that applies: a fixed override, then a
 * valid SOURCE_DATE_EPOCH, then the system clock in local time. Epoch seconds are split into days
 * and a time of day and converted by integer arithmetic, without the C library's time zone
 * handling.
 */
#include "platform/clock.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

namespace kavri {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// 9999-12-31 23:59:59 UTC: later instants have no four-digit year.
constexpr int64_t kLastEpochSecond = 253402300799;

// Civil date of a count of days since 1970-01-01 (proleptic Gregorian),
// counted in 400-year eras of 146097 days.
void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    days += 719468;  // days from 0000-03-01 to 1970-01-01
    // Division truncates towards zero, so negative days are shifted first to round down and keep
    // dayOfEra within 0..146096.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    // Years start on 1 March here, which puts the leap day last. For 1970-01-01, dayOfEra is
    // 135080, yearOfEra 369 and dayOfYear 306, giving shiftedMonth 10 and day 1.
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close the March-based year, so they belong to the next civil one: 369 +
    // 1600 + 1 = 1970.
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

ClockTime systemNow() {
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return ClockTime{};
    std::tm local{};
    if (localtime_r(&ts.tv_sec, &local) == nullptr) return utcFromEpochSeconds(ts.tv_sec);
    ClockTime t;
    t.year = static_cast<int16_t>(local.tm_year + 1900);
    t.month = static_cast<int16_t>(local.tm_mon + 1);
    t.day = static_cast<int16_t>(local.tm_mday);
    t.hour = static_cast<int16_t>(local.tm_hour);
    t.minute = static_cast<int16_t>(local.tm_min);
    // tm_sec can be 60 in a leap second; it is held at 59.
    t.second = static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    t.hundredths = static_cast<int16_t>(ts.tv_nsec / 10000000);
    return t;
}

}  // namespace

ClockTime utcFromEpochSeconds(int64_t seconds) {
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    // Keeps the time of day non-negative before 1970: -1 becomes day -1 with 86399 seconds,
    // 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    ClockTime t;
    t.year = static_cast<int16_t>(year);
    t.month = static_cast<int16_t>(month);
    t.day = static_cast<int16_t>(day);
    t.hour = static_cast<int16_t>(rest / 3600);
    t.minute = static_cast<int16_t>(rest / 60 % 60);
    t.second = static_cast<int16_t>(rest % 60);
    return t;
}

std::optional<ClockTime> timeFromEpochText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so digits are checked first; a number too large for
    // int64_t is caught by its error code.
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (seconds > kLastEpochSecond) return std::nullopt;
    return utcFromEpochSeconds(seconds);
}

Clock Clock::fixed(const ClockTime& t) {
    Clock clock;
    clock.setOverride(t);
    return clock;
}

ClockTime Clock::now() const {
    if (override_) return *override_;
    // The variable is read at each call, and an invalid value falls through to the system clock.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        if (const auto t = timeFromEpochText(epoch)) return *t;
    }
    return systemNow();
}

}  // namespace kavri
