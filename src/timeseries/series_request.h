// What the store and the reader of regular time series check before they
// touch a block: the pathname and its six parts, the interval named by the
// E part, the number of values, and the start, which is moved to the
// standard time at or after it (the time offset tells how far it lay
// before). A failed check writes its fatal message and gives its status.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dbstore/library_state.h"

namespace kavri::series {

// Statuses (ISTAT).
inline constexpr int16_t kTooFewValues = 11;
inline constexpr int16_t kNonStandardInterval = 12;
inline constexpr int16_t kBadStart = 15;
inline constexpr int16_t kBadPathname = 24;

struct SeriesRequest {
    std::string pathname;  // as given, without trailing blanks
    int16_t npath = 0;
    std::array<std::string, 6> parts;  // A..F, 32 characters each
    std::array<int16_t, 6> lengths{};
    int32_t interval = 0;  // minutes
    int16_t valuesPerBlock = 0;
    int32_t startDay = 0;  // value 1, at its standard time
    int16_t startMinutes = 0;
    int32_t offset = 0;  // minutes the first time lay after the previous standard time
    int32_t endDay = 0;  // value NVALS
    int16_t endMinutes = 0;
};

// The pathname: 2..80 characters after trimming, six parts of at most 32
// characters, and room for a block date in its D part. 0 or kBadPathname.
int16_t checkPathname(LibraryState& lib, std::string_view routine, std::string_view pathname,
                      SeriesRequest& request);

// The window checkWindow reads; routine and action name the caller in its
// messages. The request is completed in place.
struct SeriesWindow {
    std::string_view routine{};
    std::string_view action{};
    std::string_view startDate{};
    std::string_view startTime{};
    int16_t NVALS = 0;
};

// The interval (a regular one), NVALS (at least 1), the start date (any form
// TXTYMD reads; blanks around it are ignored) and time (HHMM; 0000 is 24:00
// of the day before), then the standard start and the last value's time.
// action names what is done with the values in the NVALS message ("STORE").
// 0, kNonStandardInterval, kTooFewValues or kBadStart.
int16_t checkWindow(LibraryState& lib, const SeriesWindow& window, SeriesRequest& request);

}  // namespace kavri::series
