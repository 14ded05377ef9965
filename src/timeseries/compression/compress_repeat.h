// Repeat suppression: a value equal to its predecessor is not stored; bit n
// of the header's map says that value n repeats value n - 1. Bit n is bit
// (n - 1) mod 8, from the least significant, of map byte (n - 1) div 8 + 1.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::compress {

// Header words a map for count values needs: ceil(count / 32).
int32_t mapWords(int32_t count);

// The values RPTCMP maps and the header it extends through the span.
struct RptcmpRequest {
    std::span<const float> values{};
    std::span<int32_t> header{};
    int32_t maxHeader = 0;
};

// RPTCMP's outputs, returned as a value.
struct RptcmpResult {
    int32_t NCHEAD = 0;
    std::vector<float> kept{};
    int16_t status = -1;
};

// RPTCMP: RePeaT CoMPression.
// Sets the map of values in the fixed header built by CMPHDR, extends
// section R by the map, moves "E" behind it and sets NCHEAD; kept receives
// value 1 and every value that differs from its predecessor. status -1 when
// the header would exceed header(1..maxHeader).
[[nodiscard]] RptcmpResult RPTCMP(LibraryState& lib, const RptcmpRequest& q);

// Bit n (1-based) of the map.
bool mapBit(LibraryState& lib, std::span<const int32_t> header, int32_t n);

// Number of clear bits among bits 1..count of the map.
int32_t clearBits(LibraryState& lib, std::span<const int32_t> header, int32_t count);

// Expands kept values into out by the map: out(1) is the first kept value, a
// set bit repeats the previous output value, a clear bit takes the next kept
// value. A kept value without a value (nullopt) leaves its output as it was.
// False when the map asks for more kept values than there are.
bool expandRepeats(LibraryState& lib, std::span<const int32_t> header,
                   std::span<const std::optional<float>> kept, std::span<float> out);

}  // namespace kavri::compress
