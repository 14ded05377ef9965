// Offset coding: values rounded to multiples of q = 10^P and stored as 1- or
// 2-byte counts of quanta above a base, least significant byte first; the
// all-ones count marks a missing value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::compress {

// What OFSCMP codes, and where: data and header are written through their
// spans; base and sizeCode are where it starts from.
struct OfscmpRequest {
    std::span<const float> values{};
    float base = 0.0f;
    bool baseSwitch = false;
    int16_t sizeCode = 0;
    int16_t precision = 0;
    std::span<int32_t> data{};
    int32_t maxData = 0;
    std::span<int32_t> header{};
};

// OFSCMP's outputs, returned as a value; base and sizeCode hold whatever
// was reached when status is -1.
struct OfscmpResult {
    float base = 0.0f;
    int16_t sizeCode = 0;
    int32_t NRB = 0;
    int16_t status = -1;
};

// OFSCMP: OFfSet CoMPression.
// Codes values into data(1..NRB) and sets header bytes 12 (the size used)
// and, with the base switch off, 16..19 (the smallest rounded value, also
// returned in base). status -1 when there are more values than maxData,
// the precision is outside -6..6, a value is not finite or lies below the
// base, the range needs 65535 quanta or more (more than 32000 with size
// code 0), or the codes do not fit maxData words.
[[nodiscard]] OfscmpResult OFSCMP(LibraryState& lib, const OfscmpRequest& q);

// Data words count values of size bytes need.
int32_t offsetWords(int32_t count, int size);

// Decodes count offsets of size bytes: k x 10^precision + base, or the
// missing value for the all-ones count; returned as a value.
[[nodiscard]] std::vector<std::optional<float>> decodeOffsets(LibraryState& lib,
                                                              std::span<const int32_t> data,
                                                              int32_t count, int size,
                                                              int precision, float base);

}  // namespace kavri::compress
