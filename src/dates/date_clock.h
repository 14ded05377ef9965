// The current date and time for the date routines. The program sets the
// source at start-up; until then (and after an empty source is set) the
// local time of the C library is used, or, when the environment variable
// SOURCE_DATE_EPOCH holds a number of seconds, that instant read as UTC.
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

// Replaces the source of the current date and time; an empty function restores
// the default.
void setClockSource(ClockSource source);

// The current date and time from the source in use.
ClockReading readClock();

// The default source.
ClockReading defaultClockReading();

// Current year and day of the year (1 January = 1).
void CURDAY(int16_t& year, int16_t& dayOfYear);

}  // namespace kavri
