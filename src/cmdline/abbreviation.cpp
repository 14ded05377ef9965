/*
 * Finds how far a command-line keyword may be shortened without being mistaken for one from an
 * earlier call, and holds the warning for when no length will do.
 */
#include "cmdline/abbreviation.h"

#include <ostream>

namespace kavri {

namespace {

bool beginsAny(std::string_view prefix, std::span<const std::string> keywords) {
    for (const std::string& keyword : keywords) {
        if (std::string_view(keyword).starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

Abbreviation shortestAbbreviation(std::string_view keyword,
                                  std::span<const std::string> earlierKeywords) {
    // Without this return an empty keyword on the first call would count as a collision.
    if (earlierKeywords.empty()) return {};
    for (std::size_t i = 1; i <= keyword.size(); ++i) {
        // After OUTPUT, the keyword OUTFILE fails at O, OU and OUT and gets 4 from OUTF; OUT
        // itself runs out of characters and collides.
        if (!beginsAny(keyword.substr(0, i), earlierKeywords)) {
            return {static_cast<int>(i), false};
        }
    }
    return {1, true};
}

void writeAbbreviationWarning(std::ostream& messages) {
    messages << " ** WARNING TO PROGRAMMER **\n"
             << " THIS VERSION OF ATTACH ALLOWS ABBREVIATION OF KEYWORDS. THERE\n"
             << " COULD BE A COLLISION OF KEYWORDS AND ABBREVIATION OF KEYWORDS\n"
             << " IN YOUR CALLS TO ATTACH.  EITHER CHANGE THE KEYWORD OR\n"
             << " REARRANGE THE CALLS SO THAT THE SHORTER OF THE CONFLICTING\n"
             << " KEYWORDS APPEAR EARLIER.\n";
}

}  // namespace kavri
