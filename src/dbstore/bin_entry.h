// Pathname bins and their entries. A bin is NBSIZE words; entries follow
// one another from word 1, a 0 where the next would start ends the list.
#pragma once

#include <cstdint>

#include "dbstore/constants.h"

namespace kavri::bin {

// Entry statuses.
inline constexpr int32_t kEndOfList = 0;
inline constexpr int32_t kActive = 1;
inline constexpr int32_t kDeleted = 2;
inline constexpr int32_t kSuperseded = 4;  // deleted, and a newer record has the pathname
inline constexpr int32_t kContinued = -1;  // continue in the bin chained at word NBSIZE - 1

// Offsets from an entry's first word. The fields after the pathname are at
// KLEN + offset, KLEN being the pathname's length in words.
inline constexpr int kStatus = 0;
inline constexpr int kNpath = 1;
inline constexpr int kPath = 2;
inline constexpr int kInfoAddress = 2;   // + KLEN
inline constexpr int kNuhead = 3;        // + KLEN
inline constexpr int kNdata = 4;         // + KLEN
inline constexpr int kLogicalCount = 5;  // + KLEN
inline constexpr int kDataType = 6;      // + KLEN
inline constexpr int kTag = 7;           // + KLEN, two words
inline constexpr int kHashCode = 9;      // + KLEN
inline constexpr int kZero = 10;         // + KLEN

// Words a bin reserves at its end: the chained bin (NBSIZE - 1) and, in the
// last bin of a block, the next block (NBSIZE).
inline constexpr int kChainFromEnd = 1;
inline constexpr int kNextBlockFromEnd = 0;
// Room an entry needs beyond its own length before the bin's end.
inline constexpr int kEntrySlack = 2;

// A pathname of npath characters occupies this many words.
constexpr int pathWords(int npath) {
    return (npath - 1) / kCharsPerWord + 1;
}

// An entry for a pathname of klen words is this long.
constexpr int entryLength(int klen) {
    return klen + kBinEntryFixed;
}

// An entry of klen words fits at position j of a bin of nbsize words.
constexpr bool entryFits(int j, int klen, int nbsize) {
    return j + klen + kBinEntryFixed + kEntrySlack <= nbsize;
}

}  // namespace kavri::bin
