// A time of the series: day number and minutes 1..1440 (1440 is 24:00 of
// the day that ends), read from command-line DATE TIME pairs and ISO 8601
// texts, written as the library's date and HHMM texts or as ISO 8601.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavri::rbxmnt {

struct Instant {
    int32_t day = 0;
    int16_t minutes = 0;

    friend bool operator==(const Instant&, const Instant&) = default;
};

// a is before b.
bool before(const Instant& a, const Instant& b);

// count intervals after (or before, when negative) the instant; count is
// within the 16-bit range.
Instant addIntervals(const Instant& at, int32_t interval, int16_t count);

// minutes after the instant.
Instant addMinutes(const Instant& at, int32_t minutes);

// DATE as 1999-01-31 or any form the library reads (31JAN1999, 1/31/1999,
// 31 JAN 99) and TIME as HHMM or HH:MM from 0000 to 2400; 0000 is 24:00 of
// the day before. nullopt when either is not one.
std::optional<Instant> parseDateTime(std::string_view date, std::string_view time);

// 1999-01-31T06:00 (a blank for the T and seconds of :00 are accepted);
// T00:00 is 24:00 of the day before, as is T24:00 of that day.
std::optional<Instant> parseIsoTime(std::string_view text);

// 31JAN1999 and 0600 (2400 at the end of the day).
std::string dateText(int32_t day);
std::string timeText(int16_t minutes);

// 1999-01-31T06:00; 24:00 is written as 00:00 of the next day.
std::string isoText(const Instant& at);

}  // namespace kavri::rbxmnt
