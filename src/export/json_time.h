// Dates and times of the results file in ISO 8601.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace kavri {

// "1999-01-01T06:00:00": minutes after 00:00 of the day number day (day 1 =
// 1 January 1900); empty for negative minutes or a day without a calendar
// date.
std::string isoDateTime(int32_t day, int64_t minutes);

// isoDateTime for many times in a row: the date of the last day is kept,
// so that a time costs a few stores.
class IsoTimes {
  public:
    // As isoDateTime; the text stays valid until the next call.
    std::string_view at(int32_t day, int64_t minutes);

  private:
    int64_t day_ = -1;    // the day whose date text is kept
    std::string text_;    // "YYYY-MM-DDT" of day_, then the time of the last call
    bool dated_ = false;  // text_ has the four-digit year form
};

// "1991-03-05" and "09:07:03" of a clock reading.
std::string isoDate(const ClockTime& t);
std::string isoTime(const ClockTime& t);

}  // namespace kavri
