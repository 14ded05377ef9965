// The hash code of a pathname: the pathname and two zero bytes read as a bit
// stream (most significant bit of each byte first), cut into groups of NBITS
// bits, the groups combined by exclusive-or, reduced modulo the hash size.
#include <cstdint>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kFewestBits = 9;
constexpr int kMostBits = 14;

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
    const int nbits = groupBits(MAXH);
    const int64_t groups = (int64_t{kBitsPerByte} * npath - 1) / nbits + 1;
    const uint32_t groupMask = (uint32_t{1} << nbits) - 1;

    // The stream's bytes: the pathname (blank-padded), then zero bytes; the
    // groups never reach past the two that the stream ends with.
    auto byteAt = [&](int i) -> uint32_t {
        if (i >= npath) return 0;
        const auto k = static_cast<std::size_t>(i);
        return static_cast<unsigned char>(k < CPATH.size() ? CPATH[k] : ' ');
    };
    uint32_t x = 0;
    uint64_t pending = 0;  // stream bits not yet grouped, in the low bits
    int pendingBits = 0;
    int next = 0;  // next byte of the stream
    for (int64_t g = 0; g < groups; ++g) {
        while (pendingBits < nbits) {
            pending = (pending << kBitsPerByte) | byteAt(next++);
            pendingBits += kBitsPerByte;
        }
        pendingBits -= nbits;
        x ^= static_cast<uint32_t>(pending >> pendingBits) & groupMask;
    }
    IHASH = MAXH < 1 ? 1 : static_cast<int32_t>(x % static_cast<uint32_t>(MAXH)) + 1;

    if (messageAt(lib, msg::kTraceMore)) {
        writeMessage(lib, "-----RBX---Debug:  Exit ZHASH;  Maximum Hash:" + fmtInt(MAXH, 6) +
                              ",  Computed Hash:" + fmtInt(IHASH, 6));
        writeMessage(lib, "Path: " + std::string(CPATH.substr(
                                         0, std::min<std::size_t>(CPATH.size(), npath))));
    }
}

}  // namespace kavri
