// Splitting a pathname /A/B/C/D/E/F/ into its six parts. Characters before
// the first slash and after the seventh are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

using PartPositions = std::array<int16_t, 6>;

// First and last positions (from 1) and lengths of the six parts; an empty
// part has length 0 and last = first - 1. Status 0, or -1 when the pathname
// has no slash, fewer than seven, or ends before its sixth part; the parts
// not found keep 0.
void PTHSLH(std::string_view pathname, PartPositions& first, PartPositions& last,
            PartPositions& lengths, int16_t& status);

// Splits the first n characters of the pathname: each part receives its
// characters (cut or blank-padded to its length), an empty or missing part
// blanks; the lengths are those found. The status is that of PTHSLH.
void PTHSPL(std::string& a, int16_t& na, std::string& b, int16_t& nb, std::string& c, int16_t& nc,
            std::string& d, int16_t& nd, std::string& e, int16_t& ne, std::string& f, int16_t& nf,
            std::string_view pathname, int16_t n, int16_t& status);

}  // namespace kavri
