// The permanent section: words 1..69 of every database file.
#pragma once

namespace kavri::perm {

inline constexpr int kFileTag = 1;        // "ZRBX"
inline constexpr int kRecordCount = 2;    // NREC
inline constexpr int kTagCounter = 3;     // number of the last default tag
inline constexpr int kSizeClass = 4;      // 1..8
inline constexpr int kVersion = 5;        // library version text, "6-FO"
inline constexpr int kFileSize = 6;       // address of the next free word
inline constexpr int kInactiveWords = 7;  // words of superseded blocks, headers and data
inline constexpr int kCreationDate = 8;   // words 8-9, 7 characters
inline constexpr int kWriteDate = 10;     // words 10-11: date of the last opening that wrote
inline constexpr int kWriteTime = 12;     // words 12-13: its time, 8 characters
inline constexpr int kUnused14 = 14;
inline constexpr int kHsize = 15;   // number of hash codes
inline constexpr int kKtable = 16;  // kDynamicTable or kStableTable
inline constexpr int kBinsPerBlock = 17;
inline constexpr int kBinsRemaining = 18;  // bins of the current block not handed out
inline constexpr int kNbsize = 19;         // words per pathname bin
inline constexpr int kFirstBin = 20;       // address of the first bin
inline constexpr int kNextBin = 21;        // next free bin, or the last one handed out
inline constexpr int kTagScheme = 22;      // words 22..37: eight pairs (code, position)
inline constexpr int kTagSchemePairs = 8;
inline constexpr int kBinsInUse = 38;  // overflow bins included
inline constexpr int kHashCodesInUse = 39;
inline constexpr int kOverflowBins = 40;
inline constexpr int kMaxEntries = 41;       // most entries met under one hash code
inline constexpr int kMaxEntriesHash = 42;   // the hash code where they were met
inline constexpr int kCompressionArea = 43;  // address of the compression defaults, 0 if none
inline constexpr int kCompressionAreaLength = 44;
inline constexpr int kReserved45 = 45;  // 50 at creation
inline constexpr int kReserved46 = 46;  // words 46..50: 100 at creation
inline constexpr int kReserved50 = 50;

// The hash table of a dynamic file follows the section: word
// kHashTableBase + h holds the first bin of hash code h.
inline constexpr int kHashTableBase = 69;

}  // namespace kavri::perm
