/*
 * Builds the message for a basin name that matched nothing: repeats are dropped first, then names
 * equal to the asked one once folded become suggestions, and the rest of the text lists what there
 * is.
 */
#include "results/basin_names.h"

#include <algorithm>
#include <cctype>

namespace kavri::results {

namespace {

constexpr std::size_t kNamesListed = 20;

// The name in upper case without blanks: two names that differ only there
// are the same here.
std::string folded(const std::string& name) {
    std::string out;
    for (char c : name) {
        // The <cctype> functions take unsigned char values; a negative char passed straight in
        // would be undefined behaviour.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isspace(u)) {
            out += static_cast<char>(std::toupper(u));
        }
    }
    return out;
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace

std::string noBasinNamed(const std::string& asked, const std::vector<std::string>& names) {
    std::vector<std::string> unique;
    for (const std::string& n : names) {
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) {
            unique.push_back(n);
        }
    }
    std::string out = "no basin named " + quoted(asked);
    std::vector<std::string> near;
    for (const std::string& n : unique) {
        if (folded(n) == folded(asked)) {
            near.push_back(quoted(n));
        }
    }
    // Two near misses read "; did you mean 'A b' or 'AB'?"; with none, neither this text nor the
    // question mark appears.
    for (std::size_t i = 0; i < near.size(); ++i) {
        out += (i == 0 ? "; did you mean " : " or ") + near[i];
    }
    out += near.empty() ? "" : "?";
    if (unique.empty()) {
        return out + " (the file holds no basin)";
    }
    out += unique.size() == 1 ? " (the basin: " : " (the basins: ";
    for (std::size_t i = 0; i < unique.size() && i < kNamesListed; ++i) {
        out += (i == 0 ? "" : ", ") + quoted(unique[i]);
    }
    // With 23 different names, 20 are listed and " and 3 more" follows.
    if (unique.size() > kNamesListed) {
        out += " and " + std::to_string(unique.size() - kNamesListed) + " more";
    }
    return out + ")";
}

}  // namespace kavri::results
