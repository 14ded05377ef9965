// The georeference of a basin's comment cards (records/geo_cards.h) for the
// results file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/input_log.h"

namespace kavri {

struct Georeference {
    std::string sourceCrs;  // "EPSG:n" or WKT
    std::string plane;      // the PROJ string of the map coordinates
};

// The georeference of the comment cards; none when no card is a GEO card,
// or when the GEO cards are not one whole georeference of format
// KAVRI-BASIN 1 (a second FORMAT card, a key before FORMAT, a missing
// SOURCE-CRS or PLANE).
std::optional<Georeference> georeferenceOf(const std::vector<LoggedComment>& comments);

}  // namespace kavri
