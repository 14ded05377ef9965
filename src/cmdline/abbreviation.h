// The shortest abbreviation allowed for a call's keyword.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace kavri {

struct Abbreviation {
    int length = 1;          // characters a command-line keyword needs at least
    bool collision = false;  // the whole keyword begins an earlier keyword
};

// The smallest i such that the first i characters of keyword begin none of
// the earlier calls' keywords; 1 for the first call. When even the whole
// keyword begins an earlier one, 1 with the collision flag set.
Abbreviation shortestAbbreviation(std::string_view keyword,
                                  std::span<const std::string> earlierKeywords);

// The programmer warning written on a collision.
void writeAbbreviationWarning(std::ostream& messages);

}  // namespace kavri
