// What kavri-basin takes from kavri's results file: per basin its name,
// comment cards, boundary as used and placed storm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "basin/plane_ring.h"

namespace kavri::basin {

struct IsohyetResult {
    std::string label;
    double areaSquareMiles = 0.0;
    double semiMajorMiles = 0.0;
    double semiMinorMiles = 0.0;
    std::optional<double> areaInBasinSquareMiles;
    std::vector<double> depthsInches;  // the twelve 6-hour increments, largest first
};

struct StormResult {
    double areaSquareMiles = 0.0;
    double orientationDegrees = 0.0;  // clockwise from north, of the major axis
    PlanePoint centreMapUnits;
    int peakPeriods = 0;
    std::string stormAreaIsohyet;
    std::vector<IsohyetResult> isohyets;  // A, B, ..., then the storm-area row "+"
    std::vector<double> averageDepthsInches;
    std::optional<double> peakSumInches;
};

struct BasinResult {
    int deck = 0;
    std::string name;  // trimmed
    bool computed = false;
    std::vector<std::string> comments;  // whole card texts
    std::optional<PlaneRing> boundaryMapUnits;
    double scaleMilesPerMapUnit = 1.0;
    std::optional<double> areaSquareMiles;
    std::optional<StormResult> storm;
};

// Throws BasinError when the file cannot be read or is not a results file
// of format version 1 in the shape it needs. Keys it does not know are
// passed over.
std::vector<BasinResult> readStormResults(const std::string& path);

}  // namespace kavri::basin
