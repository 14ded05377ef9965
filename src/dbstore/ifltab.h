// The per-file table IFLTAB: an array of 32-bit words owned by the caller
// and passed to every call of the library. Word numbers count from 1.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "dbstore/constants.h"

namespace kavri {

// The caller's table (the program's has 600 words; words 1..254 are used).
using Ifltab = std::span<int32_t>;

namespace ifl {
inline constexpr int kVersion = 1;    // table version, kTableVersion when open
inline constexpr int kNkeyFirst = 2;  // guard words: all three hold kNkey
inline constexpr int kNkeyMiddle = 100;
inline constexpr int kNkeyLast = 254;
inline constexpr int kUnit = 3;        // unit number, used in messages
inline constexpr int kHandle = 4;      // file handle; tags the pool buffers
inline constexpr int kOpenNumber = 5;  // 1 for the first file opened in the run
inline constexpr int kName = 6;        // file name, two characters per half word
inline constexpr int kNameWords = kFileNameChars / kCharsPerWord;  // words 6..13 filled
inline constexpr int kNameArea = 16;      // words 6..21 reserved for the name
inline constexpr int kKmult = 22;         // multi-user mode
inline constexpr int kKlock = 23;         // lock state: kUnlocked, kLocked (0 after open)
inline constexpr int kMxrec = 24;         // highest record known to be in the file
inline constexpr int kEndWritten = 25;    // one past the highest address written
inline constexpr int kStampPending = 26;  // 1 while the opening's date is to be stamped
inline constexpr int kReadOnly = 27;      // 1: the file may only be read
inline constexpr int kExclusive = 29;     // 1: exclusive access was requested
inline constexpr int kOpenLock = 30;      // reserved for a lock taken at open
inline constexpr int kPermBase = 30;      // permanent word n is table word kPermBase + n

// The last lookup.
inline constexpr int kLastInfoAddress = 101;
inline constexpr int kLastDataType = 102;
inline constexpr int kLastBinAddress = 103;
inline constexpr int kLastBinPosition = 104;
inline constexpr int kLastNuhead = 105;
inline constexpr int kLastNdata = 106;
inline constexpr int kLastFound = 107;    // kYes found, kNo not found
inline constexpr int kLastInTable = 108;  // kYes: the hash code has a bin
inline constexpr int kLastNpath = 109;    // -1 or 0: no valid last lookup
inline constexpr int kLastPath = 110;     // words 110..129, two characters per half word
inline constexpr int kLastPathWords = kMaxPathWords;

// The two values of the last lookup's flag words.
inline constexpr int32_t kYes = 1;
inline constexpr int32_t kNo = 0;

// The copy of the file's compression-defaults area; word 179 is 0 until filled.
inline constexpr int kCompressionDefaults = 179;
inline constexpr int kCompressionDefaultsWords = 75;  // words 179..253
}  // namespace ifl

// Word n (1-based) of the table; a word outside the table is a program error.
inline int32_t& iflWord(Ifltab table, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > table.size()) {
        throw std::out_of_range("IFLTAB word outside the table");
    }
    return table[static_cast<std::size_t>(n - 1)];
}

// Permanent word n (1..69), as held in the table.
inline int32_t& permWord(Ifltab table, int n) {
    if (n < 1 || n > kPermWords) {
        throw std::out_of_range("permanent word outside the section");
    }
    return iflWord(table, ifl::kPermBase + n);
}

// Words first .. first + count - 1 of the table.
inline std::span<int32_t> iflWords(Ifltab table, int first, int count) {
    if (first < 1 || count < 0 || static_cast<std::size_t>(first - 1 + count) > table.size()) {
        throw std::out_of_range("IFLTAB words outside the table");
    }
    return table.subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

// The permanent section as held in the table (words 31..99).
inline std::span<int32_t> permSection(Ifltab table) {
    return iflWords(table, ifl::kPermBase + 1, kPermWords);
}

}  // namespace kavri
