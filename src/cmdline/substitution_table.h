// The substitution table: keyword=value pairs from the command line, and the
// answers typed at prompts (kept with a blank keyword). A call claims an
// entry by blanking its keyword, so what is left unclaimed at the end are the
// keywords that no call knew.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/limits.h"

namespace kavri {

struct Substitution {
    std::string keyword;  // upper case, at most kSubstitutionKeywordLength; empty when claimed
    std::string value;    // as typed, at most kMaxNameLength
};

class SubstitutionTable {
  public:
    // Adds an entry; the keyword is put in upper case and both texts are cut
    // to their lengths. False when the table is full (nothing is added).
    bool add(std::string_view keyword, std::string_view value);

    // The entry that a call with this keyword (upper case) and shortest
    // allowed abbreviation claims: the first exact match, else the last entry
    // whose keyword is a leading part of the call's at least abbreviation
    // characters long. Empty when none matches.
    std::optional<int> find(std::string_view keyword, int abbreviation) const;

    // Blanks the entry's keyword; its value stays.
    void claim(int index);

    const Substitution& entry(int index) const {
        return entries_.at(static_cast<std::size_t>(index));
    }
    int size() const { return count_; }
    bool full() const { return count_ >= kMaxSubstitutions; }

    // Keywords not claimed by any call, in table order.
    std::vector<std::string> unclaimedKeywords() const;

  private:
    std::array<Substitution, kMaxSubstitutions> entries_;
    int count_ = 0;
};

}  // namespace kavri
