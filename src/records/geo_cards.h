// The georeference a basin's comment cards carry, written by kavri-basin so
// that the deck reads unchanged and the results file can place the basin on
// the earth:
//
//   ** GEO FORMAT KAVRI-BASIN 1
//   ** GEO SOURCE-CRS EPSG:4326          (or the WKT, over several cards)
//   ** GEO PLANE +proj=laea +lat_0=... (the plane of the BX, BY coordinates)
//   ** GEO UNITS ...                      (for the reader)
//
// A key's payload follows one blank after the key; payloads of the same key
// join in order. One reading of them for kavri and kavri-basin alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavri {

inline constexpr std::string_view kGeoFormatVersion = "KAVRI-BASIN 1";

struct GeoCards {
    bool found = false;     // a GEO FORMAT card of this version was read
    std::string sourceCrs;  // "EPSG:n" or WKT
    std::string plane;      // the PROJ string of the map coordinates
    std::string units;      // a description, for the reader
    std::string fault;      // why the GEO cards are not one whole georeference; "" when they are
};

// The GEO cards among whole comment card texts (others are passed over).
// The fault is the first of: two FORMAT cards, a FORMAT of another version,
// a key before FORMAT, a georeference without SOURCE-CRS or PLANE.
GeoCards readGeoCards(const std::vector<std::string_view>& cards);

}  // namespace kavri
