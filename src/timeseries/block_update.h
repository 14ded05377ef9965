// Putting new values into a block of a regular time series: ZMOVBK merges
// them into the block held in the store's data buffer, ZUPRTS updates a
// stored uncompressed block in place in the file. Both place new values
// NSTART .. on, from the block position of value NSTART, and advance NSTART
// past the values placed (it is 32 bits wide, so that it can point past the
// 32767th value).
#pragma once

#include <cstdint>
#include <span>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"
#include "timeseries/block_values.h"

namespace kavri {

namespace series {
// Status of a first new value that lies before the block.
inline constexpr int16_t kBeforeBlock = 21;
}  // namespace series

// Position in the block (first day julianBlock, minute 0) of value NSTART,
// value 1 standing at (JULS, ISTIME): CNTINT + NSTART - 1.
int32_t blockPosition(int32_t interval, int32_t julianBlock, int32_t JULS, int16_t ISTIME,
                      int32_t NSTART);

// New values NSTART.. (at most to NVALS, at most to the end of the block)
// to merge into buffer, a block of NDATA values whose first day is JULSD,
// value 1 standing at (JULS, ISTIME), with the plan (1 replace, -1 fill
// missing stored values, -4 skip missing new values) and the tolerance set
// with ZSET TOL. With quality flags (either switch) the buffer holds
// (value, flag) pairs; new flags go with every value the plan does not
// skip. The arrays must hold NVALS values and the buffer the whole block.
struct ZmovbkRequest {
    std::span<const float> values{};
    std::span<const int32_t> flags{};
    bool newFlags = false;
    bool blockFlags = false;
    int32_t NSTART = 1;
    int16_t NVALS = 0;
    int32_t JULS = 0;
    int16_t ISTIME = 0;
    int32_t interval = 0;
    std::span<int32_t> buffer{};
    int16_t NDATA = 0;
    int32_t JULSD = 0;
    int16_t plan = series::kMergeReplace;
};

struct ZmovbkResult {
    int32_t NSTART = 1;  // the next new value to place
    int16_t ISTAT = 0;   // 0, or kBeforeBlock (nothing is placed)
};

// ZMOVBK: Z MOVe values into a BlocK.
ZmovbkResult ZMOVBK(LibraryState& lib, const ZmovbkRequest& request);

struct ZuprtsRequest {
    int32_t JULS = 0;      // day of the first new value
    int16_t ISTIME = 0;    // its minutes past midnight
    int32_t interval = 0;  // minutes between values
    int32_t JULSD = 0;     // day the block starts
    int32_t NSTART = 1;    // the first new value to place
    int16_t NDATA = 0;     // values the block holds
    int16_t NVALS = 0;     // new values
    std::span<const float> values{};
    std::span<const int32_t> flags{};
    bool useFlags = false;
    int16_t IPLAN = 0;
};

// Outputs come back as a value; the request is only read.
struct ZuprtsResult {
    int32_t NSTART = 1;  // the next new value to place
    bool error = false;  // value NSTART lies before the block
};

// ZUPRTS: Z UPdate a Regular Time-Series block.
// Updates the stored block in place: the record's information block must be
// in the library's information buffer (its address from the last lookup).
// Refreshes its date, time, version, precision and program name, then
// writes or merges the affected words by IPLAN (0 and 2 write directly
// unless a tolerance is set; 1 fills stored -901.0 values; others let every
// new value but -901.0 replace). error is set, with the information block
// already refreshed, when value NSTART lies before the block.
ZuprtsResult ZUPRTS(LibraryState& lib, Ifltab IFLTAB, const ZuprtsRequest& request);

}  // namespace kavri
