// Reading pathname parts from a keyword text such as
// "A=BASIN, B=GAGE 1, C=PRECIP-INC".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kavri {

// The text KEYVAL reads and the arrays it fills, pair i at index i.
struct KeyvalRequest {
    std::string_view text{};
    int16_t maxPairs = 0;
    std::span<char> keys{};
    std::span<int16_t> valueFirst{};
    std::span<int16_t> valueLast{};
    std::span<int16_t> valueLength{};
};

// KEYVAL: KEY=VALue pairs.
// Finds single-character KEY=value pairs, at most maxPairs (and no more than
// the arrays hold), and returns how many it found. A value runs to the next
// comma, or to the blank or comma before the next key, or to the end of the
// text; it keeps its blanks ("A= X" gives " X"). A key not preceded by a
// blank or comma (and not at the start) is returned as a blank. Positions
// count from 1; an empty value at the end of the text has last = first and
// length 0.
[[nodiscard]] int16_t KEYVAL(const KeyvalRequest& q);

// Part lengths of PTHKEY; also carry markers.
inline constexpr int16_t kPartNotGiven = -1;   // out: the text gave no such part
inline constexpr int16_t kPartProtected = -2;  // in: do not take this part
inline constexpr int16_t kNoPartGiven = -10;   // out, lengths[0]: no part taken

// The six parts PTHKEY fills in place: each keeps its size; the parts are
// references, read and written where the caller holds them.
struct PthkeyParts {
    std::string& a;
    std::string& b;
    std::string& c;
    std::string& d;
    std::string& e;
    std::string& f;
};

// PTHKEY: PaTHname parts from KEYs.
// Takes parts A..F from the keys "A".."F" of the text: each part receives its
// value (at most 32 characters, cut or blank-padded to the part's length) and
// its length becomes the position of the value's last non-blank character.
// Parts not given have length -1, parts marked -2 on entry are left alone; a
// later key replaces an earlier one. lengths[0] is -10 when no part was taken.
void PTHKEY(std::string_view text, const PthkeyParts& parts, std::array<int16_t, 6>& lengths);

}  // namespace kavri
