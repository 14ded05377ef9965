// The standard time intervals: entries 1..20 are the regular intervals, with
// the largest number of values one stored block of each can hold; entries
// 21..25 name irregular-interval series and have neither.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

struct StandardInterval {
    std::string_view name;  // up to 10 characters
    int32_t minutes;        // a month counts 30 days, a year 365
    int16_t valuesPerBlock;
};

inline constexpr int kRegularIntervals = 20;

inline constexpr std::array<StandardInterval, 25> kIntervalTable = {{
    {"1YEAR", 525600, 100}, {"1MON", 43200, 120}, {"1WEEK", 10080, 522}, {"1DAY", 1440, 366},
    {"12HOUR", 720, 62},    {"8HOUR", 480, 93},   {"6HOUR", 360, 124},   {"4HOUR", 240, 186},
    {"3HOUR", 180, 248},    {"2HOUR", 120, 372},  {"1HOUR", 60, 744},    {"30MIN", 30, 48},
    {"20MIN", 20, 72},      {"15MIN", 15, 96},    {"10MIN", 10, 144},    {"5MIN", 5, 288},
    {"4MIN", 4, 360},       {"3MIN", 3, 480},     {"2MIN", 2, 720},      {"1MIN", 1, 1440},
    {"IR-CENTURY", 0, 0},   {"IR-DECADE", 0, 0},  {"IR-YEAR", 0, 0},     {"IR-MONTH", 0, 0},
    {"IR-DAY", 0, 0},
}};

// What INTTAB is asked to do, and its answers.
inline constexpr int16_t kNameToMinutes = 1;
inline constexpr int16_t kMinutesToName = 2;
inline constexpr int16_t kRegularInterval = 0;
inline constexpr int16_t kIrregularInterval = 1;
inline constexpr int16_t kNoInterval = -1;

// INTTAB: INTerval TABle.
// kNameToMinutes: the first four characters of the name select the first
//   entry whose name begins with them; flag becomes kRegularInterval,
//   kIrregularInterval, or kNoInterval when none matches (outputs unchanged).
// kMinutesToName: minutes to name among the regular intervals; the name is
//   blank-padded to its length; flag becomes kRegularInterval, or
//   kNoInterval when not found.
// Any other flag becomes kNoInterval.
void INTTAB(int32_t& minutes, std::string& name, int16_t& valuesPerBlock, int16_t& flag);

}  // namespace kavri
