// The blocks of a regular time series: each stored record holds the values
// of one calendar span, chosen by the interval (a day below an hour, a month
// below a day, a year for daily values, a decade for weekly and monthly
// values, a century for yearly ones). A block starts at minute 0 of its first
// day; weekly blocks start on the Sunday on or before their 1 January, which
// still names them.
#pragma once

#include <cstdint>

namespace kavri {

namespace block {
inline constexpr int16_t kDay = 1;
inline constexpr int16_t kMonth = 2;
inline constexpr int16_t kYear = 3;
inline constexpr int16_t kDecade = 4;
inline constexpr int16_t kCentury = 5;

inline constexpr int32_t kHour = 60;
inline constexpr int32_t kDayMinutes = 1440;
inline constexpr int32_t kWeek = 10080;
inline constexpr int32_t kYearMinutes = 525600;
}  // namespace block

// The block kind of an interval in minutes.
int16_t blockKind(int32_t interval);

// The day and interval BLKBEG finds the block of.
struct BlkbegRequest {
    int32_t julian = 0;
    int32_t interval = 0;
};

// The block BLKBEG found.
struct BlkbegResult {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t kind = 0;
    int16_t status = -1;
};

// BLKBEG: BLocK BEGinning.
// The start (year, month, day) and kind of the block that holds the values
// of the day julian for the interval. status 0, or -1 when the day number
// has no calendar date (the rest then 0).
[[nodiscard]] BlkbegResult BLKBEG(const BlkbegRequest& q);

// BLKNXT: BLocK NeXT.
// Advances a block start by one block of its kind (December rolls into the
// next year) and gives the day number of the new start in nextFirstDay
// (kNoDate when the year would leave the 16-bit range; the start is then
// left as it was).
void BLKNXT(int16_t& year, int16_t& month, int16_t& day, int16_t kind, int32_t& nextFirstDay);

// The first day of a block that starts on the day julian: the Sunday on or
// before it for weekly series, else the day itself.
int32_t blockFirstDay(int32_t julian, int32_t interval);

}  // namespace kavri
