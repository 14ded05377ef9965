/*
 * Makes the benchmark's cards into a deck under another F part by replacing text, and spells the
 * pathname of a series stored from it.
 */
#include "synthetic_runs.h"

#include <cstdio>
#include <vector>

#include "synthetic_deck.h"

namespace kavri::test {

bool writeSyntheticDeck(const std::filesystem::path& file, int basins, const std::string& fPart) {
    static const std::string kPart = "F=SYNTHETIC";
    std::vector<std::string> cards = bench::deckCards(basins);
    for (std::string& card : cards) {
        const std::size_t at = card.find(kPart);
        if (at != std::string::npos) card.replace(at, kPart.size(), "F=" + fPart);
    }
    return bench::writeDeck(file.string(), cards);
}

std::string syntheticSeries(int basin, const std::string& fPart) {
    char b[16];
    // The remainder keeps four digits, so basin 10001 gives B0001, as basin 1 does.
    std::snprintf(b, sizeof b, "B%04d", basin % 10000);
    return "/BENCH RIVER/" + std::string(b) + "/PRECIP-INC//5MIN/" + fPart + "/";
}

}  // namespace kavri::test
