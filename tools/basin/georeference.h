// The georeference of a deck's plane coordinates as comment cards (the
// form in records/geo_cards.h, which also reads them): written so that no
// payload ends in a blank (trailing blanks of a card are not kept) and none
// is cut inside a UTF-8 character.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/document.h"

namespace kavri::basin {

struct Georeference {
    std::string sourceCrs;  // "EPSG:n" or WKT
    std::string plane;      // the PROJ string of the plane coordinates
    std::string units;      // a description, for the reader
};

// The comment cards, each at most 80 columns.
std::vector<std::string> georeferenceCards(const Georeference& geo);

// The georeference among a basin's comment cards (whole card texts), none
// when no card is a GEO card. Throws BasinError for GEO cards that are
// incomplete, of another version, or of two georeferences.
std::optional<Georeference> parseGeoreference(const std::vector<std::string>& comments);

// The georeference among a basin's comment cards of a results file, its
// BasinError led by `where` (the file and the basin).
std::optional<Georeference> basinGeoreference(const std::vector<results::Comment>& comments,
                                              const std::string& where);

}  // namespace kavri::basin
