// The current date and time for the date routines, read from a source that
// the caller owns and passes (the program's is its run clock). An empty
// source reads the local time of the C library, or, when the environment
// variable SOURCE_DATE_EPOCH holds a number of seconds, that instant read as
// UTC.
#pragma once

#include <cstdint>
#include <functional>

namespace kavri {

struct ClockReading {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
};

using ClockSource = std::function<ClockReading()>;

// The system clock (or SOURCE_DATE_EPOCH): the empty source.
inline const ClockSource kSystemClock{};

// The current date and time from source (the default reading when it is
// empty).
ClockReading readClock(const ClockSource& source);

// The default source.
ClockReading defaultClockReading();

// CURDAY: CURrent DAY.
// Current year and day of the year (1 January = 1).
void CURDAY(const ClockSource& clock, int16_t& year, int16_t& dayOfYear);

}  // namespace kavri
