/*
 * Drops values equal to their predecessor, records them as set bits in the header, and restores
 * them from those bits. Compression needs the header fresh from CMPHDR, because the map starts
 * inside its last fixed word. Expansion walks the same bits in order, taking a kept value at each
 * clear bit.
 */
#include "timeseries/compression/compress_repeat.h"

#include <algorithm>

#include "dbstore/library_state.h"
#include "timeseries/compression/compress_bytes.h"
#include "timeseries/compression/compress_layout.h"

namespace kavri::compress {

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kBytesPerWord = 4;

// Byte position and bit of map bit n.
int mapByte(int32_t n) {
    // Bit 10 lies in byte 33 + 9 / 8 = 34, under mask 1 << 1 = 2.
    return hdr::kMap + static_cast<int>((n - 1) / kBitsPerByte);
}
uint32_t mapMask(int32_t n) {
    return 1u << ((n - 1) % kBitsPerByte);
}

}  // namespace

int32_t mapWords(int32_t count) {
    return (count + kMapBitsPerWord - 1) / kMapBitsPerWord;
}

RptcmpResult RPTCMP(LibraryState& lib, const RptcmpRequest& q) {
    RptcmpResult r{.status = kFailed};
    const auto count = static_cast<int32_t>(q.values.size());
    const int32_t map = mapWords(count);
    const int32_t words = kFixedHeaderWords + map;
    // An empty input is refused here because value 1 is read without a further test below.
    if (count < 1 || words > q.maxHeader || static_cast<std::size_t>(words) > q.header.size()) {
        return r;
    }
    // This clears word 10 onwards. Map bytes 34 to 36 belong to word 9 and rely on the zeros
    // CMPHDR left there.
    std::fill(q.header.begin() + kFixedHeaderWords, q.header.begin() + words, 0);
    // The fixed header's "E" stands where the map begins.
    putBytes(lib, q.header, hdr::kTagE, 0, 1);

    r.kept.push_back(q.values[0]);
    for (int32_t n = 2; n <= count; ++n) {
        const float value = q.values[static_cast<std::size_t>(n - 1)];
        // The comparison is exact, and a NaN equals nothing, so it is always kept. Values 5, 5, 5,
        // 7 set bits 2 and 3 and keep 5 and 7.
        if (value == q.values[static_cast<std::size_t>(n - 2)]) {
            const int at = mapByte(n);
            putBytes(lib, q.header, at, getBytes(lib, q.header, at, 1) | mapMask(n), 1);
        } else {
            r.kept.push_back(value);
        }
    }
    const int mapBytes = map * kBytesPerWord;
    // For 40 values the map takes 8 bytes, so the length is 16 and "E" goes to byte 42, which is
    // 26 + 16, where HDRCHK looks for it.
    putBytes(lib, q.header, hdr::kLengthR, static_cast<uint32_t>(kLengthRepeatR + mapBytes), 1);
    putBytes(lib, q.header, hdr::kCountMod32, static_cast<uint32_t>(count % kMapBitsPerWord), 1);
    putBytes(lib, q.header, hdr::kMap + mapBytes + 1, static_cast<uint32_t>(kTagE), 1);
    r.NCHEAD = words;
    r.status = 0;
    return r;
}

bool mapBit(LibraryState& lib, std::span<const int32_t> header, int32_t n) {
    return (getBytes(lib, header, mapByte(n), 1) & mapMask(n)) != 0;
}

int32_t clearBits(LibraryState& lib, std::span<const int32_t> header, int32_t count) {
    int32_t clear = 0;
    for (int32_t n = 1; n <= count; ++n) {
        clear += mapBit(lib, header, n) ? 0 : 1;
    }
    return clear;
}

bool expandRepeats(LibraryState& lib, std::span<const int32_t> header,
                   std::span<const std::optional<float>> kept, std::span<float> out) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto n = static_cast<int32_t>(i + 1);
        // Bit 1 is ignored, since the first output has no predecessor to copy.
        if (n > 1 && mapBit(lib, header, n)) {
            out[i] = out[i - 1];
            continue;
        }
        // Outputs filled before this point keep their new values when the call fails.
        if (next >= kept.size()) {
            return false;
        }
        if (kept[next]) {
            out[i] = *kept[next];
        }
        ++next;
    }
    return true;
}

}  // namespace kavri::compress
