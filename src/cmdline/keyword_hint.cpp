#include "cmdline/keyword_hint.h"

#include <algorithm>

#include "common/text.h"

namespace kavri {

namespace {

constexpr std::size_t kMostEdits = 2;

// Edits from a to b, neighbours swapped counting as one (the optimal string
// alignment distance).
std::size_t edits(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::size_t> d((n + 1) * (m + 1));
    const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    for (std::size_t i = 0; i <= n; ++i) d[at(i, 0)] = i;
    for (std::size_t j = 0; j <= m; ++j) d[at(0, j)] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t best =
                std::min({d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1, d[at(i - 1, j - 1)] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                best = std::min(best, d[at(i - 2, j - 2)] + 1);
            }
            d[at(i, j)] = best;
        }
    }
    return d[at(n, m)];
}

}  // namespace

std::optional<std::string> nearKeyword(std::string_view word,
                                       const std::vector<std::string>& keywords) {
    std::optional<std::string> nearest;
    std::size_t fewest = kMostEdits + 1;
    for (const std::string& padded : keywords) {
        if (trimRight(padded) == word) return std::nullopt;  // a keyword given twice
    }
    for (const std::string& padded : keywords) {
        const std::string_view keyword = trimRight(padded);
        if (keyword.empty()) continue;
        const std::size_t e = edits(word, keyword);
        if (e < fewest && e < word.size()) {
            fewest = e;
            nearest = std::string(keyword);
        }
    }
    return nearest;
}

}  // namespace kavri
