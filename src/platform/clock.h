// The system clock: local date and time of day. When the environment variable
// SOURCE_DATE_EPOCH holds a number of seconds, that instant read as UTC is the
// clock instead, so that runs are reproducible; a value that is not a plain
// non-negative number (or lies beyond the year 9999) is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavri {

struct ClockTime {
    int16_t year = 1980;  // four digits
    int16_t month = 1;    // 1..12
    int16_t day = 1;      // 1..31
    int16_t hour = 0;     // 0..23
    int16_t minute = 0;
    int16_t second = 0;
    int16_t hundredths = 0;  // 0 when the time comes from SOURCE_DATE_EPOCH
    bool operator==(const ClockTime&) const = default;
};

class Clock {
  public:
    // The system clock (or SOURCE_DATE_EPOCH).
    Clock() = default;
    // A clock that always reads t.
    static Clock fixed(const ClockTime& t);

    ClockTime now() const;

    // Fixes the clock at t; an empty value goes back to the system clock.
    void setOverride(std::optional<ClockTime> t) { override_ = t; }

  private:
    std::optional<ClockTime> override_;
};

// UTC date and time of a count of seconds since 1 January 1970.
ClockTime utcFromEpochSeconds(int64_t seconds);

// The instant a SOURCE_DATE_EPOCH value stands for, if it is valid.
std::optional<ClockTime> timeFromEpochText(std::string_view text);

}  // namespace kavri
