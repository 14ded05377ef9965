/*
 * Reduces record pathnames to series names by emptying the D part, and turns a pathname that
 * matched none into lines of help. The stored entries and the user's text go through the same
 * reduction, so the date a user typed has no effect on which names count as near. No state is kept
 * between calls: seriesHint takes the list as given, in the order regularSeriesNames sorted it.
 */
#include "rbxmnt/series_names.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "dbstore/bin_entry.h"
#include "dbstore/constants.h"
#include "rbxmnt/series_block.h"

namespace kavri::rbxmnt {

namespace {

constexpr std::size_t kDPart = 3;
constexpr std::size_t kListed = 20;

// The pathname with an empty D part, or nullopt when it has not six parts.
std::optional<std::string> seriesName(std::string_view path) {
    std::optional<PathParts> parts = splitPath(path);
    if (!parts) return std::nullopt;
    (*parts)[kDPart].clear();
    std::string name = "/";
    // Each part is followed by a slash, so the emptied D part leaves two together: /A/B/C//E/F/.
    for (const std::string& part : *parts) name += part + "/";
    return name;
}

// Upper case without blanks: what a near miss has in common.
std::string folded(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ' || c == '\t') continue;
        // toupper is undefined for negative values, which a plain char above 127 can have; hence
        // the cast.
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

// Quoted for a shell, so that a pathname with blanks pastes as one word.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    // A quote cannot be escaped inside single quotes, so it closes the word, adds \' and opens it
    // again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::vector<std::string> regularSeriesNames(const std::vector<BinEntry>& entries) {
    std::set<std::string> names;
    for (const BinEntry& entry : entries) {
        if (entry.status != bin::kActive || entry.dataType != kRegularTimeSeries) continue;
        std::string why;
        // The reason in why is dropped: an entry whose pathname is no block of a series is left
        // out without a message.
        if (!blockOfPath(entry.path, why)) continue;
        if (const std::optional<std::string> name = seriesName(entry.path)) names.insert(*name);
    }
    // The blocks of a series differ in the D part alone, so the set folds them into one name.
    return {names.begin(), names.end()};
}

std::string seriesHint(const std::string& pathname, const std::vector<std::string>& names) {
    std::string hint;
    const std::optional<std::string> wanted = seriesName(pathname);
    const std::string key = folded(wanted.value_or(pathname));
    for (const std::string& name : names) {
        if (folded(name) == key) {
            hint += "\n  did you mean " + shellQuoted(name) + "? (case or blanks differ)";
        }
    }
    if (names.empty()) return hint + "\n  the file holds no regular series";
    hint += "\n  the file holds " + std::to_string(names.size()) + " regular series:";
    for (std::size_t k = 0; k < std::min(names.size(), kListed); ++k) hint += "\n    " + names[k];
    // With 23 names, 20 are listed and the last line says 3 more.
    if (names.size() > kListed) {
        hint += "\n    ... and " + std::to_string(names.size() - kListed) +
                " more; rbxmnt catalog lists every record";
    }
    return hint;
}

}  // namespace kavri::rbxmnt
