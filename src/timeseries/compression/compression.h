// Compression of the data section of a regular time-series block: five
// schemes built from repeat suppression (1), offset coding (2) and
// three-significant-digit coding (4); a compression header that says how a
// block was compressed; and the file's table of compression defaults.
// Layout constants and the store's limits are in compress_layout.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"
#include "timeseries/compression/compress_layout.h"

namespace kavri {

// Values(1..count) to compress with the scheme (1..5) into data(1..NRB)
// and the compression header(1..NCHEAD). At most maxData data words and
// maxHeader header words are used (and never more than the spans hold).
// Offset coding (schemes 2, 3) rounds to multiples of 10^precision
// (precision -6..6) and counts from base when baseSwitch is on, otherwise
// from the smallest value; sizeCode (0..2) is the least number of bytes per
// offset (0: choose). Significant digits (schemes 4, 5) need sizeCode 2.
struct CmpblkRequest {
    std::span<const float> values{};
    int32_t count = 0;
    int16_t scheme = 0;
    float base = 0.0f;
    bool baseSwitch = false;
    int16_t sizeCode = 0;
    int16_t precision = 0;
    std::span<int32_t> data{};
    int32_t maxData = 0;
    std::span<int32_t> header{};
    int32_t maxHeader = 0;
};

struct CmpblkResult {
    float base = 0.0f;     // the base counted from (the smallest value unless given)
    int16_t sizeCode = 0;  // the number of bytes per offset used
    int32_t NRB = 0;
    int32_t NCHEAD = 0;
    // 0, or kFailed when nothing was compressed (NRB and NCHEAD are then 0
    // and the block is to be stored uncompressed).
    int16_t status = 0;
};

// CMPBLK: CoMPress a BLocK.
// Compresses the values. A value below the given base, a value that is not
// finite, or more than 32767 values make the compression fail.
CmpblkResult CMPBLK(LibraryState& lib, const CmpblkRequest& request);

// Where DCPBLK restores a block from; values are written through the span.
struct DcpblkRequest {
    std::span<float> values{};
    int32_t maxValues = 0;
    int32_t first = 1;
    std::span<const int32_t> data{};
    int32_t NRB = 0;
    int32_t maxData = 0;
    std::span<const int32_t> header{};
    int32_t headerLength = 0;
};

struct DcpblkResult {
    int32_t count = 0;
    int16_t status = -1;
};

// DCPBLK: DeComPress a BLocK.
// Restores a block from its compression header(1..headerLength) and its
// data(1..NRB): value n of the block goes to values(first + n - 1); count
// receives the number of values. The values must fit values(1..maxValues)
// and NRB must fit maxData and hold every coded value. A significant-digit
// code that means nothing leaves its value as the caller had it. status: 0,
// or -1 for a header DHINFO rejects or data that do not fit; values are
// only changed on success.
[[nodiscard]] DcpblkResult DCPBLK(LibraryState& lib, const DcpblkRequest& q);

// What DHINFO decodes, returned as a value.
struct DhinfoResult {
    int16_t scheme = 0;
    int32_t kept = 0;  // values kept after repeats are dropped
    float base = 0.0f;
    bool baseSwitch = false;
    int32_t count = 0;  // values in the block
    int16_t size = 0;
    int16_t precision = 0;
    bool repeat = false;
    bool offset = false;
    bool digits = false;
    int16_t status = -1;
};

// DHINFO: Decoded Header INFOrmation.
// Reads a compression header(1..headerLength): the scheme and its method
// flags, the number of values (low 16 bits) and of kept values, and the
// settings of offset coding (size, precision, base switch and base) or of
// significant digits (size). Messages go to standard output. status: 0 or
// -1 (the other outputs are then only partly set).
[[nodiscard]] DhinfoResult DHINFO(LibraryState& lib, std::span<const int32_t> header,
                                  int32_t headerLength);

// The pathname parts and the settings ZGETCI starts from.
struct ZgetciRequest {
    std::string_view CA{};
    std::string_view CB{};
    std::string_view CC{};
    std::string_view CD{};
    std::string_view CE{};
    std::string_view CF{};
    float base = 0.0f;
    bool baseSwitch = false;
    bool sizeSwitch = false;
    int16_t precision = 0;  // -99 asks for the position of the chosen entry
};

// The settings ZGETCI chose, returned as a value: those it does not set keep
// the request's.
struct ZgetciResult {
    int16_t scheme = 0;
    float base = 0.0f;
    bool baseSwitch = false;
    bool sizeSwitch = false;
    int16_t precision = 0;
};

// ZGETCI: Z GET Compression Information.
// The file's default compression for the pathname parts CA..CF, from the
// table of compression defaults the file may carry: scheme 0 when it has no
// table or no entry matches. For schemes 2 and 3 the entry also gives the
// precision, the size switch and, when it carries one, the base (base switch
// on); otherwise those arguments are left as they are. A precision of -99
// on entry asks for the position of the chosen entry instead (patterns then
// match literally, "@" included); it stays -99 when nothing is chosen.
[[nodiscard]] ZgetciResult ZGETCI(LibraryState& lib, Ifltab IFLTAB, const ZgetciRequest& q);

}  // namespace kavri
