// A reader of database file images written independently of the library,
// from the layout alone: the hash function, and the invariants that every
// image must keep (entries under their hash code, information blocks that
// carry the pathname pointing to them, counters that match the bins).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rbx_fixture.h"

namespace kavri::test {

// The hash code of a pathname, computed over a string of '0' and '1'.
int32_t oracleHash(std::string_view path, int32_t maxh);

// One active record found through the bins.
struct ImageRecord {
    int32_t infoAddress = 0;
    int32_t nuhead = 0;
    int32_t ndata = 0;
    int32_t hash = 0;
};

struct ImageReport {
    std::vector<std::string> faults;  // every invariant that does not hold
    std::map<std::string, ImageRecord> records;
    int32_t binsReached = 0;
    int32_t overflowBins = 0;
    int32_t codesInUse = 0;
    int32_t blocks = 0;  // blocks of bins in the block chain
};

// Walks the image through its hash table or stable bins.
ImageReport inspectImage(const Bytes& image);

}  // namespace kavri::test
