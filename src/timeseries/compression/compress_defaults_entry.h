// An entry of a file's table of compression defaults, and how its part
// patterns match a pathname's parts. An entry is a chain word (the table
// position of the next entry, 0 = end), the base value, five bytes (scheme,
// base flag, size switch, precision + 50, number of patterns) and the
// patterns: part number 1..6, length L and L characters each.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::compress {

struct PartPattern {
    int part = 0;  // 1..6 for A..F
    std::string text;
};

struct DefaultsEntry {
    int32_t next = 0;
    float base = 0.0f;
    int scheme = 0;
    int baseFlag = 0;    // 1: the entry gives a base value
    int sizeSwitch = 0;  // 2: offsets use two bytes
    int precisionByte = 0;
    std::vector<PartPattern> patterns;
};

inline constexpr int kDefaultsPrecisionBias = 50;
inline constexpr int kGivesBase = 1;
inline constexpr int kTwoByteSwitch = 2;

// Reads the entry that starts at words[0]; false when it reaches beyond the
// words given.
bool readEntry(LibraryState& lib, std::span<const int32_t> words, DefaultsEntry& entry);

// True when the part (its trimmed text) matches the pattern: a pattern
// ending in "@" matches a part that begins with the characters before it
// (none: no part), any other pattern only the part that is exactly the
// pattern. With literal set "@" is an ordinary character.
bool patternMatches(std::string_view pattern, std::string_view part, bool literal);

// True when every pattern of the entry matches its part (a part without a
// pattern matches anything); a pattern for a part number outside 1..6
// matches nothing.
bool entryMatches(const DefaultsEntry& entry, const std::array<std::string_view, 6>& parts,
                  bool literal);

}  // namespace kavri::compress
