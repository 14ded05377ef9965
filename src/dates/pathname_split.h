// Splitting a pathname /A/B/C/D/E/F/ into its six parts. Characters before
// the first slash and after the seventh are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dates/pathname_form.h"

namespace kavri {

using PartPositions = std::array<int16_t, 6>;

// The status of a pathname that cannot be split (0 is success).
inline constexpr int16_t kNotSplit = -1;

// PTHSLH: PaTHname SLasHes.
// First and last positions (from 1) and lengths of the six parts; an empty
// part has length 0 and last = first - 1. Status 0, or kNotSplit when the pathname
// has no slash, fewer than seven, or ends before its sixth part; the parts
// not found keep 0.
void PTHSLH(std::string_view pathname, PartPositions& first, PartPositions& last,
            PartPositions& lengths, int16_t& status);

// The six parts of a pathname as PTHSPL gives them.
struct PathnameParts {
    std::array<std::string, 6> parts{};  // A..F, each blank-padded or cut to its width
    PartPositions lengths{};             // as found: 0 for an empty or missing part
    int16_t status = 0;                  // that of PTHSLH
};

// PTHSPL: PaTHname SPLit.
// Splits the first n characters of the pathname: each part receives its
// characters, cut or blank-padded to width; an empty or missing part is
// blank.
PathnameParts PTHSPL(std::string_view pathname, int16_t n, std::size_t width = kMaxPart);

}  // namespace kavri
