// A near miss among the keywords of the calls: "did you mean INPUT" for a
// mistyped INPT.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavri {

// The keyword nearest to word (upper case both) by edits of one character
// (a letter left out, added, changed, or two neighbours swapped), when it is
// at most two edits away and fewer than the word's length; the first such
// keyword in call order on a tie; none when word is itself a keyword (given
// twice). Keywords are compared without trailing blanks.
std::optional<std::string> nearKeyword(std::string_view word,
                                       const std::vector<std::string>& keywords);

}  // namespace kavri
