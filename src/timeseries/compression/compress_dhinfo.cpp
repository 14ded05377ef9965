// DHINFO: what a compression header says about its block.
#include <iostream>
#include <string>

#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/compression/compress_bytes.h"
#include "timeseries/compression/compress_header.h"
#include "timeseries/compression/compress_repeat.h"
#include "timeseries/compression/compression.h"

namespace kavri {

namespace {

using namespace compress;

constexpr int kBytesPerWord = 4;
constexpr int kListIntegerWidth = 7;  // list-directed output of a 16-bit integer

// DHINFO writes list-directed lines to standard output, not to the message
// unit.
void printLine(const std::string& text) {
    std::cout << ' ' << text << '\n';
}

int byteAt(LibraryState& lib, std::span<const int32_t> words, int position) {
    return static_cast<int>(getBytes(lib, words, position, 1));
}

}  // namespace

DhinfoResult DHINFO(LibraryState& lib, std::span<const int32_t> header, int32_t headerLength) {
    DhinfoResult r{.status = kFailed};

    // Every header has at least the fixed words, whose bytes are read below.
    const std::span<const int32_t> words = firstOf(header, headerLength);
    if (words.size() < static_cast<std::size_t>(kFixedHeaderWords) ||
        !HDRCHK(lib, words, headerLength)) {
        return r;
    }
    const Methods m = methodsOf(byteAt(lib, words, hdr::kScheme));
    if (!m.valid) {
        return r;
    }
    r.scheme = static_cast<int16_t>(byteAt(lib, words, hdr::kScheme));
    r.repeat = m.repeat;
    r.offset = m.offset;
    r.digits = m.digits;

    // Only the low 16 bits of the count are kept.
    const auto nelms =
        static_cast<int16_t>(static_cast<uint16_t>(getBytes(lib, words, hdr::kCount, 2)));
    r.count = nelms;
    if (nelms < 1) {
        printLine("ERROR: NELMS IS LESS THAN 1");
        // A character item after a number is preceded by a blank.
        printLine("NELMS: " + fmtInt(nelms, kListIntegerWidth) +
                  "  ISTAT: " + fmtInt(kFailed, kListIntegerWidth));
        return r;
    }

    r.kept = r.count;
    if (r.repeat) {
        // The map must lie in section R and in the header.
        const int32_t mapBytes = mapWords(r.count) * kBytesPerWord;
        const int32_t mapEnd = hdr::kMap - 1 + mapBytes;
        if (byteAt(lib, words, hdr::kLengthR) < kLengthRepeatR + mapBytes ||
            mapEnd > static_cast<int32_t>(words.size()) * kBytesPerWord) {
            return r;
        }
        r.kept = clearBits(lib, words, r.count);
    }
    if (r.offset) {
        if (byteAt(lib, words, hdr::kTagD) != kTagD) {
            printLine("PROBLEM IN DHINFO");
            return r;
        }
        r.size = static_cast<int16_t>(byteAt(lib, words, hdr::kSize));
        r.precision = static_cast<int16_t>(byteAt(lib, words, hdr::kPrecision) - kPrecisionBias);
        r.baseSwitch = byteAt(lib, words, hdr::kBaseSwitch) != 0;
        r.base = getFloat(lib, words, hdr::kBase);
    }
    if (r.digits) {
        r.size = static_cast<int16_t>(byteAt(lib, words, hdr::kDigitsSize));
    }
    r.status = 0;
    return r;
}

}  // namespace kavri
