/*
 * Turns floats into small whole counts above a base, and back. Coding takes two passes: the first
 * rounds the values and finds their range, which decides the bytes per count; the second computes
 * the counts. Data and header are written only after every check has passed, so a failure leaves
 * both untouched. The header must already have been built by CMPHDR, which would otherwise clear
 * the size and base set here.
 */
#include "timeseries/compression/compress_offset.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "dbstore/library_state.h"
#include "timeseries/compression/compress_bytes.h"
#include "timeseries/compression/compress_layout.h"
#include "timeseries/compression/compress_scale.h"

namespace kavri::compress {

namespace {

constexpr int kBytesPerWord = 4;
constexpr int kBitsPerByte = 8;

// The all-ones count of size bytes.
uint32_t allOnes(int size) {
    // Gives 255 for one byte and 65535 for two. The size must stay below 4, because shifting a
    // 32-bit value by 32 is undefined.
    return (1u << (kBitsPerByte * size)) - 1u;
}

// v rounded to a multiple of 10^P.
float roundTo(float v, int P) {
    return timesTenTo(nearest(timesTenTo(v, -P)), P);
}

// Bytes per offset for a range of steps quanta, at least sizeCode; 0 when no
// size can carry it.
int sizeFor(float steps, int sizeCode) {
    // With size code 0, 40000 steps give 0, while size code 1 or 2 gives two bytes. A size code of
    // 2 also widens a range that one byte could hold.
    int needed = 0;
    if (steps <= kMaxOneByteSteps) {
        needed = 1;
    } else if (steps <= kMaxTwoByteSteps || sizeCode > 0) {
        needed = kMaxOffsetBytes;
    } else {
        return 0;
    }
    return std::max(needed, sizeCode);
}

}  // namespace

int32_t offsetWords(int32_t count, int size) {
    return static_cast<int32_t>((int64_t{count} * size + kBytesPerWord - 1) / kBytesPerWord);
}

OfscmpResult OFSCMP(LibraryState& lib, const OfscmpRequest& q) {
    OfscmpResult o{.base = q.base, .sizeCode = q.sizeCode, .status = kFailed};
    const auto count = static_cast<int32_t>(q.values.size());
    if (count > q.maxData || q.precision < kMinPrecision || q.precision > kMaxPrecision) {
        return o;
    }
    const int P = q.precision;

    // Rounded values and their range.
    std::vector<float> rounded(q.values.size(), kMissing);
    // Tells whether a value has been seen, so the first one sets both limits. If all are missing,
    // lo and hi stay 0.
    bool any = false;
    float lo = 0.0f;
    float hi = 0.0f;
    for (std::size_t i = 0; i < q.values.size(); ++i) {
        if (q.values[i] == kMissing) {
            continue;
        }
        if (!std::isfinite(q.values[i])) {
            return o;
        }
        const float r = roundTo(q.values[i], P);
        rounded[i] = r;
        lo = any ? std::min(lo, r) : r;
        hi = any ? std::max(hi, r) : r;
        any = true;
    }
    if (q.baseSwitch) {
        const float smallest = lo;
        // The base is rounded like the values, so that the differences from it are whole quanta.
        lo = roundTo(o.base, P);
        if (!std::isfinite(lo) || (any && smallest < lo)) {
            return o;  // the offsets would be negative
        }
    } else {
        o.base = lo;
    }

    const float range = timesTenTo(hi - lo, -P);
    // Written as a negated comparison so that a NaN range is rejected too.
    if (!(range < kMaxOffsetRange)) {
        return o;
    }
    // Counts run from 0, hence the extra step. With precision -1, 10.04 and 12.5 round to 10.0 and
    // 12.5: range 25, 26 steps, one byte, counts 0 and 25.
    const float steps = nearest(range + 1.0f);
    const int size = sizeFor(steps, o.sizeCode);
    if (size == 0) {
        return o;
    }
    const int32_t words = offsetWords(count, size);
    if (words > q.maxData || static_cast<std::size_t>(words) > q.data.size()) {
        return o;
    }

    const uint32_t missing = allOnes(size);
    // Starting from the missing code lets the loop skip missing values and still leave the right
    // code in their slots.
    std::vector<uint32_t> codes(q.values.size(), missing);
    for (std::size_t i = 0; i < q.values.size(); ++i) {
        if (q.values[i] == kMissing) {
            continue;
        }
        const int32_t k = toInt32(nearest(timesTenTo(rounded[i] - lo, -P)));
        if (k < 0 || static_cast<uint32_t>(k) >= missing) {
            return o;  // would read back as another count or as missing
        }
        codes[i] = static_cast<uint32_t>(k);
    }

    // Clears whole words, so that unused bytes at the end of the last word are zero.
    std::fill(q.data.begin(), q.data.begin() + words, 0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        putBytes(lib, q.data, static_cast<int>(i) * size + 1, codes[i], size);
    }
    o.NRB = words;
    o.sizeCode = static_cast<int16_t>(size);
    putBytes(lib, q.header, hdr::kSize, static_cast<uint32_t>(size), 1);
    if (!q.baseSwitch) {
        putFloat(lib, q.header, hdr::kBase, lo);
    }
    o.status = 0;
    return o;
}

std::vector<std::optional<float>> decodeOffsets(LibraryState& lib, std::span<const int32_t> data,
                                                int32_t count, int size, int precision,
                                                float base) {
    std::vector<std::optional<float>> out(static_cast<std::size_t>(count), std::nullopt);
    const uint32_t missing = allOnes(size);
    for (int32_t i = count - 1; i >= 0; --i) {
        const uint32_t k = getBytes(lib, data, static_cast<int>(i) * size + 1, size);
        // Count 25 with precision -1 and base 10.0 gives 2.5 + 10.0 = 12.5. The size must be the
        // one used for coding, since it sets both the byte positions and the missing code.
        out[static_cast<std::size_t>(i)] =
            k == missing ? kMissing : timesTenTo(static_cast<float>(k), precision) + base;
    }
    return out;
}

}  // namespace kavri::compress
