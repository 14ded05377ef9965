// Dates and times of the results file in ISO 8601.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace kavri {

// "1999-01-01T06:00:00": minutes after 00:00 of the day number day (day 1 =
// 1 January 1900); empty for negative minutes or a day without a calendar
// date.
std::string isoDateTime(int32_t day, int64_t minutes);

// "1991-03-05" and "09:07:03" of a clock reading.
std::string isoDate(const ClockTime& t);
std::string isoTime(const ClockTime& t);

}  // namespace kavri
