/*
 * Turns basin names into file stems in two steps: safeStem cleans a name by itself, then fileStems
 * numbers those that clash with an earlier one. Clashes are judged on lower-case copies, while the
 * stem returned keeps its case.
 */
#include "figures/file_names.h"

#include <cctype>
#include <set>

namespace kavri::figures {

namespace {

constexpr std::size_t kLongest = 48;

std::string safeStem(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        const bool keep = std::isalnum(c) || c == '-' || c == '_';
        // The empty test comes first, so back() is not called on an empty string.
        const char put = keep ? static_cast<char>(c) : '_';
        // No leading '_' or '-' (a name that reads as an option), no runs of '_'.
        if ((out.empty() && (put == '_' || put == '-')) || (put == '_' && out.back() == '_')) {
            continue;
        }
        out += put;
    }
    if (out.size() > kLongest) {
        out.resize(kLongest);
    }
    // Comes after the cut, which may itself leave a '_' at the end.
    while (!out.empty() && out.back() == '_') {
        out.pop_back();
    }
    return out.empty() ? "basin" : out;
}

std::string folded(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

}  // namespace

std::vector<std::string> fileStems(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::set<std::string> used;
    for (const std::string& name : names) {
        const std::string base = safeStem(name);
        std::string stem = base;
        // Tries numbers until one is free: "Ash" and "ASH" give "Ash" and "ASH-2". A name that
        // already reads "Ash-2" is stepped over in the same way.
        for (int n = 2; used.count(folded(stem)) > 0; ++n) {
            stem = base + "-" + std::to_string(n);
        }
        used.insert(folded(stem));
        out.push_back(stem);
    }
    return out;
}

}  // namespace kavri::figures
