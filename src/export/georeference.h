// The georeference a basin's comment cards carry, so that the deck reads
// unchanged and the results file can place the basin on the earth:
//
//   ** GEO FORMAT KAVRI-BASIN 1
//   ** GEO SOURCE-CRS EPSG:4326          (or the WKT, over several cards)
//   ** GEO PLANE +proj=laea +lat_0=... (the plane of the BX, BY coordinates)
//
// A key's payload follows one blank after the key; payloads of the same key
// join in order. Other keys (UNITS) are for the reader.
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
