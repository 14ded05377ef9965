/*
 * Matches the storm's own row to a lettered isohyet by area, and adds that row to the rings only
 * when none matches.
 */
#include "results/storm_area.h"

#include <algorithm>
#include <cmath>

namespace kavri::results {

namespace {

// The tolerance is relative to b, with a floor: 0.03 at 300, but 0.0001 for 1 and below.
bool sameArea(double a, double b) {
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

}  // namespace

std::string stormAreaLabel(const Storm& storm) {
    if (!storm.stormAreaRow) {
        return storm.stormAreaIsohyet;
    }
    for (const Isohyet& iso : storm.isohyets) {
        if (sameArea(iso.areaSquareMiles, storm.stormAreaRow->areaSquareMiles)) {
            return iso.label;
        }
    }
    return "+";
}

std::vector<Isohyet> isohyetRings(const Storm& storm) {
    std::vector<Isohyet> rings = storm.isohyets;
    // Without a row the label is stormAreaIsohyet, whatever it holds, so the row is tested before
    // it is dereferenced.
    if (storm.stormAreaRow && stormAreaLabel(storm) == "+") {
        rings.push_back(*storm.stormAreaRow);
    }
    return rings;
}

}  // namespace kavri::results
