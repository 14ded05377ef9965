// The information block: one per record, NPP + 28 words. Words 1..3 and the
// pathname are at fixed places; every later field is at its number + NPP.
#pragma once

#include <cstdint>

#include "dbstore/constants.h"

namespace kavri::info {

// Statuses.
inline constexpr int32_t kCurrent = 1;
inline constexpr int32_t kObsolete = -1;  // the record was rewritten elsewhere
inline constexpr int32_t kDeleted = 2;
inline constexpr int32_t kSuperseded = 4;

// Fixed words.
inline constexpr int kFlag = 1;  // kInfoFlag
inline constexpr int kStatus = 2;
inline constexpr int kNpath = 3;
inline constexpr int kPath = 4;  // words 4 .. 3 + NPP

// Words at NPP + n.
inline constexpr int kZero1 = 4;
inline constexpr int kZero2 = 5;
inline constexpr int kDataAddress = 6;
inline constexpr int kNdata = 7;
inline constexpr int kLogicalCount = 8;
inline constexpr int kRecordVersion = 9;  // times written
inline constexpr int kProgram = 10;       // two words, 6 characters
inline constexpr int kDate = 12;          // two words, 7 characters
inline constexpr int kTime = 14;          // two words, 8 characters
inline constexpr int kTag = 16;           // two words, 8 characters
inline constexpr int kDataType = 18;
inline constexpr int kCompression = 19;
inline constexpr int kQualityFlags = 20;  // 1: quality flags stored with the values
inline constexpr int kIheadAddress = 21;
inline constexpr int kNihead = 22;
inline constexpr int kCheadAddress = 23;
inline constexpr int kNchead = 24;
inline constexpr int kUheadAddress = 25;
inline constexpr int kNuhead = 26;
inline constexpr int kPrecision = 27;  // decimal places to show, 0..8
inline constexpr int kZero3 = 28;

inline constexpr int32_t kMaxPrecision = 8;

// Word number (1-based) of field n of a block whose pathname has npp words.
constexpr int field(int npp, int n) {
    return npp + n;
}

// Length of a block whose pathname has npp words.
constexpr int blockLength(int npp) {
    return npp + kInfoFixed;
}

// The longest block (80-character pathname).
inline constexpr int kMaxBlockWords = kMaxPathWords + kInfoFixed;

}  // namespace kavri::info
