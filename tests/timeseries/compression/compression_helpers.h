// Shared by the compression tests: one call of CMPBLK with its outputs, one
// call of DCPBLK, and the bytes of word arrays read independently of the
// library (little-endian: byte 1 is the low byte of word 1).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "dbstore/library_state.h"
#include "timeseries/compression/compression.h"

namespace kavri::test {

using Bytes = std::vector<int>;

// Word i gives the elements 4i to 4i + 3, low byte first, so header byte n is found at index n -
// 1. For example, 0x34C83464 becomes 0x64, 0x34, 0xC8, 0x34. The unsigned cast keeps the shift of
// a negative word free of sign bits.
inline Bytes bytesOf(const std::vector<int32_t>& words) {
    Bytes out;
    for (const int32_t w : words) {
        const auto u = static_cast<uint32_t>(w);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<int>((u >> (8 * b)) & 0xFFu));
    }
    return out;
}

// The four bytes of a float, low byte first.
inline Bytes floatBytes(float f) {
    return bytesOf({std::bit_cast<int32_t>(f)});
}

// The defaults describe a scheme 1 call with room for a whole store block, so a test sets only the
// fields it is about.
struct Settings {
    int16_t scheme = 1;
    int16_t precision = 0;
    int16_t sizeCode = 0;
    bool baseSwitch = false;
    float base = 0.0f;
    int32_t maxData = 1656;  // the store's buffer beyond word 744
    int32_t maxHeader = 100;
};

struct Compressed {
    // Neither 0 nor -1, so a status that was never filled in cannot pass for a result.
    int16_t status = 99;
    std::vector<int32_t> data;
    std::vector<int32_t> header;
    float base = 0.0f;
    int16_t sizeCode = 0;
};

inline Compressed compress(LibraryState& lib, const std::vector<float>& values, const Settings& s) {
    Compressed c;
    // The arrays get at least one word even for a limit of zero or less, while CMPBLK is still
    // told the limit as the test set it. The fill pattern is not zero, so a word counted as used
    // but never written does not look like a stored zero.
    std::vector<int32_t> data(static_cast<std::size_t>(s.maxData > 0 ? s.maxData : 1), 0x5A5A5A5A);
    std::vector<int32_t> header(static_cast<std::size_t>(s.maxHeader > 0 ? s.maxHeader : 1),
                                0x5A5A5A5A);
    const CmpblkResult r = CMPBLK(lib, {.values = values,
                                        .count = static_cast<int32_t>(values.size()),
                                        .scheme = s.scheme,
                                        .base = s.base,
                                        .baseSwitch = s.baseSwitch,
                                        .sizeCode = s.sizeCode,
                                        .precision = s.precision,
                                        .data = data,
                                        .maxData = s.maxData,
                                        .header = header,
                                        .maxHeader = s.maxHeader});
    c.status = r.status;
    c.base = r.base;
    c.sizeCode = r.sizeCode;
    if (c.status == 0) {
        // Cut to the lengths CMPBLK reports, because expand and the tests take the sizes of these
        // vectors as the used lengths.
        data.resize(static_cast<std::size_t>(r.NRB));
        header.resize(static_cast<std::size_t>(r.NCHEAD));
        c.data = data;
        c.header = header;
    } else {
        // A refusal must report both lengths as zero. Checking it here covers each test that
        // expects a refusal, and data and header stay empty in what it gets back.
        EXPECT_EQ(r.NRB, 0);
        EXPECT_EQ(r.NCHEAD, 0);
    }
    return c;
}

struct Expanded {
    int16_t status = 99;
    int32_t count = -1;
    std::vector<float> values;
};

// DCPBLK into room values prefilled with fill, from position first.
inline Expanded expand(LibraryState& lib, const std::vector<int32_t>& data,
                       const std::vector<int32_t>& header, int32_t room = 745, int32_t first = 1,
                       float fill = 12345.0f) {
    Expanded e;
    e.values.assign(static_cast<std::size_t>(room), fill);
    // The data size serves as both the used length and the maximum, so the maximum never causes a
    // refusal here. A test of that limit has to call DCPBLK itself.
    const DcpblkResult d = DCPBLK(lib, {.values = e.values,
                                        .maxValues = room,
                                        .first = first,
                                        .data = data,
                                        .NRB = static_cast<int32_t>(data.size()),
                                        .maxData = static_cast<int32_t>(data.size()),
                                        .header = header,
                                        .headerLength = static_cast<int32_t>(header.size())});
    e.count = d.count;
    e.status = d.status;
    return e;
}

// The first n restored values of a DCPBLK from position 1.
inline std::vector<float> restored(LibraryState& lib, const Compressed& c) {
    const Expanded e = expand(lib, c.data, c.header);
    EXPECT_EQ(e.status, 0);
    // A failed status check does not stop the function, so a count of zero or less gives an empty
    // vector instead of an end before the beginning.
    return std::vector<float>(e.values.begin(), e.values.begin() + (e.count > 0 ? e.count : 0));
}

}  // namespace kavri::test
