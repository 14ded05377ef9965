// Deterministic card decks for the benchmarks: basins with a 100-point
// boundary, PMP depths for the six standard areas, a full search of storm
// area and orientation, a 5-minute interval, punching on and a database
// write, all in fixed-field cards.
#pragma once

#include <string>
#include <vector>

namespace kavri::bench {

inline constexpr int kBoundaryPoints = 100;

// A star-shaped, elongated boundary of kBoundaryPoints points, counter-
// clockwise, in miles around (50, 50). Basin `index` (1, 2, ...) sets its
// size (about 1300 to 2900 square miles), its axis and its wobble, so that
// the basins of a deck differ but every run gives the same points.
struct Boundary {
    std::vector<double> x;
    std::vector<double> y;
};
Boundary syntheticBoundary(int index);

// The cards of basin `index`, from its BN card (name "B" and five digits) to
// its ZW card; no ZZ card.
std::vector<std::string> basinCards(int index);

// One deck of `basins` basins 1..basins and its ZZ card.
std::vector<std::string> deckCards(int basins);

// Writes the cards to a file, one per line; false when it cannot.
bool writeDeck(const std::string& path, const std::vector<std::string>& cards);

}  // namespace kavri::bench
