/*
 * Writes the fixed part of a compression header into a caller's words and checks stored headers by
 * walking from tag to tag. The writer splits the scheme into methods, tests the request, clears
 * the words, then puts the section frames and the fields into them. The checker relies on the
 * length bytes rather than on fixed positions, so it accepts a header whose section R was later
 * extended by a repeat map.
 */
#include "timeseries/compression/compress_header.h"

#include <algorithm>
#include <array>

#include "dbstore/library_state.h"
#include "timeseries/compression/compress_bytes.h"
#include "timeseries/compression/compress_layout.h"
#include "timeseries/compression/compress_scale.h"

namespace kavri::compress {

namespace {

constexpr int kBytesPerWord = 4;

void putByte(LibraryState& lib, std::span<int32_t> header, int position, int value) {
    putBytes(lib, header, position, static_cast<uint32_t>(value), 1);
}

int getByte(LibraryState& lib, std::span<const int32_t> header, int position) {
    return static_cast<int>(getBytes(lib, header, position, 1));
}

// The base as offset coding counts from it: rounded to 10^precision when the
// precision is one offset coding accepts.
float roundedBase(float base, int precision) {
    // For base 12.34 and precision -1, 12.34 becomes 123.4 quanta, then 123, then 12.3. OFSCMP
    // rounds its base the same way, so the stored base is the one its offsets count from.
    if (precision < kMinPrecision || precision > kMaxPrecision) {
        return base;
    }
    return timesTenTo(nearest(timesTenTo(base, -precision)), precision);
}

}  // namespace

Methods methodsOf(int scheme) {
    Methods m;
    m.repeat = (scheme & kRepeatBit) != 0;
    m.offset = (scheme & kOffsetBit) != 0;
    m.digits = (scheme & kDigitsBit) != 0;
    // The three flags are filled in even for a bad scheme, so callers must test valid before using
    // them. Scheme 5 is bits 4 and 1: significant digits with repeat suppression.
    m.valid = scheme >= kMinScheme && scheme <= kMaxScheme && !(m.offset && m.digits);
    return m;
}

CmphdrResult CMPHDR(LibraryState& lib, const CmphdrRequest& q) {
    CmphdrResult r{.status = kFailed};
    const Methods m = methodsOf(q.scheme);
    if (!m.valid || q.maxHeader < kFixedHeaderWords ||
        q.header.size() < static_cast<std::size_t>(kFixedHeaderWords)) {
        return r;
    }
    if ((m.offset && (q.sizeCode < 0 || q.sizeCode > kMaxSizeCode)) ||
        (m.digits && q.sizeCode != kDigitsSizeCode)) {
        return r;
    }
    // Nothing is written before the checks above have passed. Clearing leaves zeros in bytes not
    // set below, such as the base when its switch is off and the bytes after "E", where RPTCMP
    // later puts its map.
    std::span<int32_t> words = q.header.first(kFixedHeaderWords);
    std::fill(words.begin(), words.end(), 0);

    struct Section {
        int position;
        int tag;
        int length;
    };
    constexpr std::array<Section, 4> kSections{{{hdr::kTagC, kTagC, kLengthC},
                                                {hdr::kTagD, kTagD, kLengthD},
                                                {hdr::kTagS, kTagS, kLengthS},
                                                {hdr::kTagR, kTagR, kLengthR}}};
    for (const Section& s : kSections) {
        putByte(lib, words, s.position, s.tag);
        putByte(lib, words, s.position + kFormatOffset, kFormatCode);
        putByte(lib, words, s.position + kLengthOffset, s.length);
    }
    putByte(lib, words, hdr::kTagE, kTagE);

    putByte(lib, words, hdr::kScheme, q.scheme);
    putBytes(lib, words, hdr::kCount, static_cast<uint32_t>(q.count), kCountBytes);
    putByte(lib, words, hdr::kSize, q.sizeCode);
    // The bias keeps the byte from going negative: precision -6 is stored as 4.
    putByte(lib, words, hdr::kPrecision, q.precision + kPrecisionBias);
    putByte(lib, words, hdr::kBaseSwitch, q.baseSwitch ? 1 : 0);
    putByte(lib, words, hdr::kBaseLength, kBaseBytes);
    if (q.baseSwitch) {
        putFloat(lib, words, hdr::kBase, roundedBase(q.base, q.precision));
    }
    putByte(lib, words, hdr::kDigitsSize, q.sizeCode);
    r.NCHEAD = kFixedHeaderWords;
    r.status = 0;
    return r;
}

bool HDRCHK(LibraryState& lib, std::span<const int32_t> header, int32_t headerLength) {
    const std::span<const int32_t> words = firstOf(header, headerLength);
    const int bytes = static_cast<int>(words.size()) * kBytesPerWord;
    if (bytes < hdr::kLengthC || getByte(lib, words, hdr::kTagC) != kTagC ||
        getByte(lib, words, hdr::kFormat) != kFormatCode) {
        return false;
    }
    constexpr std::array<int, 4> kNextTags{kTagD, kTagS, kTagR, kTagE};
    int position = hdr::kTagC;
    for (const int tag : kNextTags) {
        if (position + kLengthOffset > bytes) {
            return false;
        }
        // A fixed header gives 1 + 8 = 9, + 13 = 22, + 4 = 26, + 7 = 33. A zero length stays on
        // the old tag, which differs from the next one, so the check fails.
        position += getByte(lib, words, position + kLengthOffset);
        if (position > bytes || getByte(lib, words, position) != tag) {
            return false;
        }
    }
    return true;
}

}  // namespace kavri::compress
