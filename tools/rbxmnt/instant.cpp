/*
 * Turns command-line dates and ISO 8601 texts into a day number with minutes, and such pairs back
 * into text. Both parsers read the day and the minutes separately, give up if either fails, and
 * pass the pair through normalised, which makes 0000 minute 1440 of the day before. The comparison
 * relies on that single form, so an Instant filled in by hand must already follow it. Nothing is
 * kept between calls.
 */
#include "rbxmnt/instant.h"

#include <cctype>
#include <cstdio>

#include "dates/date_text_in.h"
#include "dates/date_text_out.h"
#include "dates/day_number.h"
#include "dates/interval_step.h"
#include "dates/time_of_day.h"
#include "dates/time_text.h"

namespace kavri::rbxmnt {

namespace {

constexpr int32_t kDayMinutes = 1440;
constexpr int16_t kDateStyle = 104;  // 31JAN1999

// The digits of text[first, first + count) as a number, or -1.
int digitsAt(std::string_view text, std::size_t first, std::size_t count) {
    if (first + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can
        // be.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<int32_t> isoDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // The lower bounds also catch the -1 that digitsAt gives for a field that is not all digits.
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    int16_t y = 0, m = 0, d = 0;
    const int32_t julian =
        DAYNUM(static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day));
    // The day must be one of the month's (DAYNUM rolls 31 APR into May).
    if (julian == kNoDate || DAYYMD(julian, y, m, d) != 0 || d != day) return std::nullopt;
    return julian;
}

std::optional<int32_t> dayOf(std::string_view text) {
    // Text that fails here, including an impossible date such as 1999-02-30, still goes on to the
    // library's reader, which has the last word.
    if (std::optional<int32_t> iso = isoDay(text)) return iso;
    int32_t julian = 0;
    int16_t error = 0;
    TXTDAY(kSystemClock, text, julian, error);
    if (error != 0 || julian == kNoDate) return std::nullopt;
    return julian;
}

// HHMM or HH:MM, 0000..2400.
std::optional<int16_t> minutesOf(std::string_view text) {
    const bool colon = text.size() == 5 && text[2] == ':';
    if (text.size() != 4 && !colon) return std::nullopt;
    const int hours = digitsAt(text, 0, 2);
    const int minutes = digitsAt(text, colon ? 3 : 2, 2);
    // 2400 gives 1440 and passes, while 2401 gives 1441 and is refused.
    if (hours < 0 || minutes < 0 || minutes > 59 || hours * 60 + minutes > kDayMinutes) {
        return std::nullopt;
    }
    return static_cast<int16_t>(hours * 60 + minutes);
}

Instant normalised(int32_t day, int32_t minutes) {
    Instant at;
    NRMTIL(day, minutes, at.day, at.minutes);
    return at;
}

}  // namespace

bool before(const Instant& a, const Instant& b) {
    return a.day != b.day ? a.day < b.day : a.minutes < b.minutes;
}

Instant addIntervals(const Instant& at, int32_t interval, int16_t count) {
    const AddintResult end = ADDINT(
        {.interval = interval, .count = count, .startJulian = at.day, .startMinutes = at.minutes});
    return {.day = end.endJulian, .minutes = end.endMinutes};
}

Instant addMinutes(const Instant& at, int32_t minutes) {
    // The sum is made in 32 bits, so it may pass the end of the day before it is normalised: 1430
    // plus 20 goes in as 1450.
    return normalised(at.day, int32_t{at.minutes} + minutes);
}

std::optional<Instant> parseDateTime(std::string_view date, std::string_view time) {
    const std::optional<int32_t> day = dayOf(date);
    const std::optional<int16_t> minutes = minutesOf(time);
    if (!day || !minutes) return std::nullopt;
    return normalised(*day, *minutes);
}

std::optional<Instant> parseIsoTime(std::string_view text) {
    // Only zero seconds are dropped; a text ending in :30 keeps its 19 characters and fails the
    // length test below.
    if (text.size() == 19 && text.substr(16) == ":00") text = text.substr(0, 16);
    if (text.size() != 16 || (text[10] != 'T' && text[10] != ' ')) return std::nullopt;
    const std::optional<int32_t> day = isoDay(text.substr(0, 10));
    // Five characters are left here, so minutesOf insists on the colon and HHMM cannot pass.
    const std::optional<int16_t> minutes = minutesOf(text.substr(11));
    if (!day || !minutes) return std::nullopt;
    return normalised(*day, *minutes);
}

std::string dateText(int32_t day) {
    // DAYTXT fills a blank buffer and reports the length used; the rest is cut off.
    std::string text(12, ' ');
    int16_t length = 0;
    DAYTXT(day, kDateStyle, text, length);
    return text.substr(0, static_cast<std::size_t>(length));
}

std::string timeText(int16_t minutes) {
    std::string text(4, ' ');
    MINHHM(minutes, text);
    return text;
}

std::string isoText(const Instant& at) {
    int32_t day = at.day;
    int minutes = at.minutes;
    // Day 100 with minute 1440 becomes day 101 with minute 0, so the hour written is 00 and not
    // 24.
    if (minutes == kDayMinutes) {
        ++day;
        minutes = 0;
    }
    int16_t y = 0, m = 0, d = 0;
    // A day that has no calendar date yields a placeholder as long as a normal result, not an
    // error.
    if (DAYYMD(day, y, m, d) != 0) return "****-**-**T**:**";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", y, m, d, minutes / 60,
                  minutes % 60);
    return text;
}

}  // namespace kavri::rbxmnt
