// What a pathname lookup (ZCHECK) leaves for the writers (ZNWRIT, ZOWRIT,
// ZNWBIN): the bin where the scan stopped, the place in it, and what the
// scan met. One set for the whole library, valid until the next lookup.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "dbstore/constants.h"

namespace kavri {

struct LookupState {
    int32_t hashCode = 0;
    std::array<int32_t, kRecordWords> binBuffer{};  // NBSIZE words used
    int32_t nbsize = 0;                             // words of binBuffer in use
    int32_t binAddress = 0;
    int32_t JPNBIN = 1;  // entry found, or where the scan stopped
    int32_t NPP = 0;     // the pathname's length in words
    int32_t entriesExamined = 0;
    bool inTable = false;  // a bin exists for the hash code

    // The open file the state belongs to (IFLTAB words 4 and 5): a
    // remembered answer of one file is never taken for another.
    int32_t ownerHandle = 0;
    int32_t ownerOpenNumber = 0;

    // Sets the bin size (1..127; anything else is a program error).
    void setBinSize(int32_t words) {
        if (words < 1 || words > kRecordWords) {
            throw std::out_of_range("bin size outside one record");
        }
        nbsize = words;
    }

    // Word n (1..NBSIZE) of the bin buffer; any other word is a program error.
    int32_t& binWord(int64_t n) {
        if (n < 1 || n > nbsize) {
            throw std::out_of_range("bin word outside the bin");
        }
        return binBuffer[static_cast<std::size_t>(n - 1)];
    }

    // The NBSIZE words of the bin.
    std::span<int32_t> bin() {
        return std::span<int32_t>(binBuffer).first(static_cast<std::size_t>(nbsize));
    }
    std::span<const int32_t> bin() const {
        return std::span<const int32_t>(binBuffer).first(static_cast<std::size_t>(nbsize));
    }
};

}  // namespace kavri
