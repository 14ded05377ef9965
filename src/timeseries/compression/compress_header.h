// The compression header: building its fixed sections (CMPHDR) and checking
// that a stored one is well formed (HDRCHK).
#pragma once

#include <cstdint>
#include <span>

#include "dbstore/library_state.h"

namespace kavri::compress {

// What CMPHDR writes the header from; the header words are written through
// the span, the word count and status come back as a value.
struct CmphdrRequest {
    int16_t scheme = 0;
    int32_t count = 0;
    int16_t sizeCode = 0;
    int16_t precision = 0;
    bool baseSwitch = false;
    float base = 0.0f;
    std::span<int32_t> header{};
    int32_t maxHeader = 0;
};

struct CmphdrResult {
    int32_t NCHEAD = 0;
    int16_t status = -1;
};

// CMPHDR: CoMPression HeaDeR.
// Builds the nine fixed words: sections C, D, S, R and E with the scheme,
// the count, the size code (bytes 12 and 25), precision + 10, the base
// switch and, when it is on, the base rounded to the precision. NCHEAD = 9.
// status -1 when header(1..maxHeader) has no room, or the size code does
// not suit the scheme (offset coding: 0..2; significant digits: 2).
[[nodiscard]] CmphdrResult CMPHDR(LibraryState& lib, const CmphdrRequest& q);

// HDRCHK: HeaDeR CHecK.
// True when byte 2 is 16 and the tags C, D, S, R and E stand at byte 1 and
// at each position the previous section's length gives, all within
// header(1..headerLength).
bool HDRCHK(LibraryState& lib, std::span<const int32_t> header, int32_t headerLength);

// A scheme split into its methods; valid for 1..5.
struct Methods {
    bool repeat = false;
    bool offset = false;
    bool digits = false;
    bool valid = false;
};
Methods methodsOf(int scheme);

// The first n elements of a span, n clipped to 0..size.
template <typename T>
std::span<T> firstOf(std::span<T> s, int32_t n) {
    const auto k = n < 0 ? std::size_t{0} : static_cast<std::size_t>(n);
    return s.first(k < s.size() ? k : s.size());
}

}  // namespace kavri::compress
