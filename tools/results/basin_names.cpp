#include "results/basin_names.h"

#include <algorithm>
#include <cctype>

namespace kavri::results {

namespace {

constexpr std::size_t kMostListed = 20;

// The name without blanks, in upper case: what near misses share.
std::string folded(const std::string& name) {
    std::string out;
    for (const char c : name) {
        if (c != ' ' && c != '\t') {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

std::string quoted(const std::string& name) {
    return "'" + name + "'";
}

}  // namespace

std::string noSuchBasin(const std::string& asked, const std::vector<std::string>& names) {
    std::vector<std::string> distinct;
    for (const std::string& n : names) {
        if (std::find(distinct.begin(), distinct.end(), n) == distinct.end()) {
            distinct.push_back(n);
        }
    }
    std::string message = "no basin " + quoted(asked);
    std::vector<std::string> near;
    for (const std::string& n : distinct) {
        if (folded(n) == folded(asked)) {
            near.push_back(quoted(n));
        }
    }
    for (std::size_t k = 0; k < near.size(); ++k) {
        message += (k == 0 ? "; did you mean " : " or ") + near[k];
    }
    message += near.empty() ? "" : "?";
    if (distinct.empty()) {
        return message + "; the file has no basins";
    }
    message += near.empty() ? "." : "";
    message += distinct.size() == 1 ? " The basin is: " : " The basins are: ";
    for (std::size_t k = 0; k < distinct.size() && k < kMostListed; ++k) {
        message += (k == 0 ? "" : ", ") + quoted(distinct[k]);
    }
    if (distinct.size() > kMostListed) {
        message += " and " + std::to_string(distinct.size() - kMostListed) + " more";
    }
    return message;
}

}  // namespace kavri::results
