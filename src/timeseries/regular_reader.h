// Reading a regular time series back: the values of a time window, from the
// blocks the store wrote (decompressed when they were stored compressed),
// with the standard time of every value, the time offset, the units and the
// type. The checks, statuses and messages are those of the store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"

namespace kavri {

namespace series {
// No block of the window is stored (every value is -901.0).
inline constexpr int16_t kNothingStored = 4;
}  // namespace series

struct RegularSeries {
    std::vector<float> values;     // -901.0 where nothing is stored
    std::vector<int32_t> flags;    // quality flags, 0 where none are stored
    std::vector<int32_t> days;     // standard time of each value: day number
    std::vector<int16_t> minutes;  // and minutes, 1..1440
    bool qualityFlags = false;     // some block of the window stores flags
    int32_t offset = 0;            // the stored time offset (first block found)
    std::string units;             // 8 characters (first block found)
    std::string type;              // 8 characters (first block found)
    int16_t blocksFound = 0;
};

// The series and window readRegularTimeSeries reads.
struct RegularReadRequest {
    std::string_view pathname{};
    std::string_view startDate{};
    std::string_view startTime{};
    int16_t NVALS = 0;
};

// What it read, returned as a value.
struct RegularRead {
    RegularSeries series;
    int16_t ISTAT = 0;
};

// Reads NVALS values of the series pathname (any D part) from startDate and
// startTime as the store takes them: a start between standard times is
// moved to the next one. The true time of a value with offset k != 0 is its
// standard time minus one interval plus k. ISTAT: 0; kNothingStored; 11,
// 12, 15 or 24 as the store gives them (nothing is read); 53 when a stored
// block cannot be decoded (its values stay -901.0; the other blocks are
// read).
[[nodiscard]] RegularRead readRegularTimeSeries(LibraryState& lib, Ifltab IFLTAB,
                                                const RegularReadRequest& q);

}  // namespace kavri
