// Deterministic card decks for the benchmarks: basins with a 100-point
// boundary, PMP depths for the six standard areas, a full search of storm
// area and orientation, a 5-minute interval, punching on and a database
// write, all in fixed-field cards.
#pragma once

#include <string>
#include <vector>

namespace kavri::bench {

inline constexpr int kBoundaryPoints = 100;

// A star-shaped boundary of kBoundaryPoints points, counter-clockwise, in
// miles around (50, 50): an ellipse-like outline of axis ratio about 1.15
// with a five-fold wobble, 1390 to 1490 square miles. Basin `index` (1, 2,
// ...) sets its size, axis direction and wobble, so that the basins of a deck
// differ but every run gives the same points.
//
// At every orientation the isohyet of 3000 square miles cuts such a basin
// and the one of 4500 holds it with room to spare. That matters: where an
// isohyet only just holds a basin, the area test of the basin averages can
// see the larger isohyet's area within the basin fall short of the smaller
// one's by a rounding difference and report ERROR 3, which ends the
// computation for the rest of the deck. More elongated or more varied
// basins meet such a tie about once in 250.
struct Boundary {
    std::vector<double> x;
    std::vector<double> y;
};
Boundary syntheticBoundary(int index);

// The cards of basin `index`, from its BN card (name "B" and four digits) to
// its ZW card; no ZZ card.
std::vector<std::string> basinCards(int index);

// One deck of `basins` basins 1..basins and its ZZ card.
std::vector<std::string> deckCards(int basins);

// Writes the cards to a file, one per line; false when it cannot.
bool writeDeck(const std::string& path, const std::vector<std::string>& cards);

}  // namespace kavri::bench
