// Storing a regular-interval time series: the values are cut into blocks
// of a calendar span chosen by the interval (block_kind.h), one record per
// block named by the series' pathname with the block's start date in its D
// part, and merged into whatever the file holds for those blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"
#include "timeseries/block_values.h"

namespace kavri {

// Statuses of the store beyond those of the request checks
// (series_request.h: 11, 12, 15, 24) and of the block merge (21).
namespace series {
inline constexpr int16_t kReadOnlyFile = 30;
// The file was refused for writing (damaged, replaced, removed) or a write
// failed and the store was undone (dbstore/store_refused.h): nothing stored.
inline constexpr int16_t kStoreRefused = 31;
inline constexpr int16_t kBadScheme = 51;
inline constexpr int16_t kBadPrecision = 52;
// A stored compressed block whose data cannot be decoded: the store does
// not write over it.
inline constexpr int16_t kUndecodableBlock = 53;
}  // namespace series

// A series to store: NVALS values (and, with useQuality, a flag word for
// each) of pathname (its D part is ignored) from startDate (any form TXTYMD
// reads) and startTime (HHMM; 0000 is 24:00 of the day before). units and
// type: their first 8 characters are stored; the first NUHEAD words of
// userHeader go into every block. IPLAN: 0 replace stored values, 1 fill
// only stored values that are missing, 4 keep stored values where new ones
// are missing. JCOMP: 1..5 compress by that scheme, 0 keep the stored
// block's scheme or take the file's default, below 0 store uncompressed;
// baseValue, baseSwitch, sizeSwitch and precision set offset coding.
struct ZsrtsxRequest {
    std::string_view pathname{};
    std::string_view startDate{};
    std::string_view startTime{};
    int16_t NVALS = 0;
    std::span<const float> values{};
    std::span<const int32_t> qualityFlags{};
    bool useQuality = false;
    std::string_view units{};
    std::string_view type{};
    std::span<const int32_t> userHeader{};
    int16_t NUHEAD = 0;
    int16_t IPLAN = series::kPlanReplace;
    int16_t JCOMP = 0;
    float baseValue = 0.0f;
    bool baseSwitch = false;
    bool sizeSwitch = false;
    int16_t precision = 0;
};

// ZSRTSX: Z Store a Regular Time Series (eXtended request).
// Stores the series. Returns ISTAT: 0 or the first error met; blocks before
// an error stay written. The file is released and the tolerance cleared on
// every return.
[[nodiscard]] int16_t ZSRTSX(LibraryState& lib, Ifltab IFLTAB, const ZsrtsxRequest& request);

// A series given by pathname parts and a window: the values from
// (startDay, startMinutes) to (endDay, endMinutes) at the interval (minutes)
// under the pathname /A/B/C//E/F/ formed from the first NA, NB, NC, NF
// characters of the parts and the interval's name. No flags, no user
// header, IPLAN 0, the stored or the file's default compression.
struct ZptdtsRequest {
    std::string_view partA{};
    int16_t NA = 0;
    std::string_view partB{};
    int16_t NB = 0;
    std::string_view partC{};
    int16_t NC = 0;
    std::string_view partF{};
    int16_t NF = 0;
    int32_t startDay = 0;
    int16_t startMinutes = 0;
    int32_t endDay = 0;
    int16_t endMinutes = 0;
    int32_t interval = 0;
    std::span<const float> values{};
    std::string_view units{};
    std::string_view type{};
};

struct ZptdtsResult {
    int16_t NVALS = 0;  // the number of values in the window
    // kNonStandardInterval for an interval not in the table, kBadStart for
    // an end before the start (or a window of more than 32767 values), else
    // that of ZSRTSX.
    int16_t ISTAT = 0;
};

// ZPTDTS: Z PuT a Dated Time Series.
[[nodiscard]] ZptdtsResult ZPTDTS(LibraryState& lib, Ifltab IFLTAB, const ZptdtsRequest& request);

}  // namespace kavri
