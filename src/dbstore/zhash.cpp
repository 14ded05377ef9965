// The hash code of a pathname: the pathname and two zero bytes read as a bit
// stream (most significant bit of each byte first), cut into groups of NBITS
// bits, the groups combined by exclusive-or, reduced modulo the hash size.
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kFewestBits = 9;
constexpr int kMostBits = 14;
constexpr int kTrailingZeroBytes = 2;

int groupBits(int32_t MAXH) {
    for (int bits = kFewestBits; bits < kMostBits; ++bits) {
        if ((int64_t{1} << bits) >= MAXH) {
            return bits;
        }
    }
    return kMostBits;
}

}  // namespace

void ZHASH(LibraryState& lib, std::string_view CPATH, int32_t NPATH, int32_t MAXH, int32_t& IHASH) {
    const int npath = NPATH < 0 ? 0 : NPATH;
    std::string bytes(static_cast<std::size_t>(npath) + kTrailingZeroBytes, '\0');
    for (int i = 0; i < npath; ++i) {
        const auto k = static_cast<std::size_t>(i);
        bytes[k] = k < CPATH.size() ? CPATH[k] : ' ';  // a fixed-length text is blank-padded
    }
    const int nbits = groupBits(MAXH);
    const int64_t groups = (int64_t{kBitsPerByte} * npath - 1) / nbits + 1;

    uint32_t x = 0;
    int64_t bit = 0;  // position in the stream, 0 = top bit of the first byte
    for (int64_t g = 0; g < groups; ++g) {
        uint32_t value = 0;
        for (int b = 0; b < nbits; ++b, ++bit) {
            const auto byte =
                static_cast<unsigned char>(bytes[static_cast<std::size_t>(bit / kBitsPerByte)]);
            value = (value << 1) | ((byte >> (kBitsPerByte - 1 - bit % kBitsPerByte)) & 1u);
        }
        x ^= value;
    }
    IHASH = MAXH < 1 ? 1 : static_cast<int32_t>(x % static_cast<uint32_t>(MAXH)) + 1;

    if (messageAt(lib, 12)) {
        writeMessage(lib, "-----RBX---Debug:  Exit ZHASH;  Maximum Hash:" + fmtInt(MAXH, 6) +
                              ",  Computed Hash:" + fmtInt(IHASH, 6));
        writeMessage(lib, "Path: " + std::string(CPATH.substr(
                                         0, std::min<std::size_t>(CPATH.size(), npath))));
    }
}

}  // namespace kavri
