// The pathname parts of the database write, read from the ZW card. A, C, D
// and F keep what the last card that gave them set, for the whole run; B is
// the card's B or else the basin name, afresh for every write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavri {

struct ZwParts {
    static constexpr std::size_t kSizeA = 16;
    static constexpr std::size_t kSizeB = 8;
    static constexpr std::size_t kSizeC = 12;
    static constexpr std::size_t kSizeE = 8;
    static constexpr std::size_t kSizeF = 24;
    // The start date is kept at the size of any part (32), so that every
    // date form the date reader takes arrives whole.
    static constexpr std::size_t kSizeD = 32;

    std::string A = std::string(kSizeA, ' ');
    int16_t NA = 0;
    std::string B = std::string(kSizeB, ' ');
    int16_t NB = 0;
    std::string C = std::string("PRECIP-INC") + std::string(kSizeC - 10, ' ');
    int16_t NC = 10;
    std::string D = std::string("01JAN1999") + std::string(kSizeD - 9, ' ');
    std::string F = std::string(kSizeF, ' ');
    int16_t NF = 0;
};

// Takes the parts given on the ZW card text ZWTEXT (A=..., B=..., ..., F=,
// separated by commas) into parts: a given part replaces the kept one, cut
// to its field, with its length held to the field. B is the card's B when it
// has a length above 0, else NAME (8 characters) with length 8. A D given
// with leading blanks is kept without them. E is read and not used.
void takeZwParts(std::string_view ZWTEXT, std::string_view NAME, ZwParts& parts);

// The KEY=value pairs of ZWTEXT whose key is a character other than A to F
// (as "G=X"), which the parts ignore; a pair whose "=" follows no key is not
// one of them.
std::vector<std::string> ignoredZwKeys(std::string_view ZWTEXT);

}  // namespace kavri
