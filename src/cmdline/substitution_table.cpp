/*
 * Entries are filled from the front and never move or leave, so an index from find stays valid
 * after a claim, and a claimed entry still counts towards the limit.
 */
#include "cmdline/substitution_table.h"

#include "cmdline/upper_case.h"

namespace kavri {

bool SubstitutionTable::add(std::string_view keyword, std::string_view value) {
    if (full()) return false;
    Substitution& slot = entries_[static_cast<std::size_t>(count_)];
    slot.keyword = toUpperCase(keyword.substr(0, kSubstitutionKeywordLength));
    slot.value = std::string(value.substr(0, kMaxNameLength));
    ++count_;
    return true;
}

std::optional<int> SubstitutionTable::find(std::string_view keyword, int abbreviation) const {
    std::optional<int> abbreviated;
    for (int i = 0; i < count_; ++i) {
        const std::string& candidate = entries_[static_cast<std::size_t>(i)].keyword;
        // Skips claimed entries and typed answers; a blank keyword would otherwise pass as a
        // leading part when abbreviation is 0.
        if (candidate.empty()) continue;
        if (candidate == keyword) return i;
        const bool leadingPart =
            candidate.size() < keyword.size() && keyword.substr(0, candidate.size()) == candidate;
        // With keyword OUTPUT and abbreviation 3, OU is too short and OUT is remembered. The
        // search goes on, because a later exact OUTPUT must win.
        if (leadingPart && static_cast<int>(candidate.size()) >= abbreviation) abbreviated = i;
    }
    return abbreviated;
}

void SubstitutionTable::claim(int index) {
    // at() throws on an index outside the array, and a negative one converts to a huge value.
    entries_.at(static_cast<std::size_t>(index)).keyword.clear();
}

std::vector<std::string> SubstitutionTable::unclaimedKeywords() const {
    std::vector<std::string> keywords;
    for (int i = 0; i < count_; ++i) {
        const std::string& keyword = entries_[static_cast<std::size_t>(i)].keyword;
        if (!keyword.empty()) keywords.push_back(keyword);
    }
    return keywords;
}

}  // namespace kavri
