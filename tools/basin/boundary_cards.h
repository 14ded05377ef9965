// The cards of one basin boundary in FIX mode: a *FIX mode card, BN with the
// name, the comment cards given (the georeference), BS 1.0 and the points on
// BX cards then BY cards, ten values a card; and those of a subbasin.
#pragma once

#include <string>
#include <vector>

#include "basin/plane_ring.h"

namespace kavri::basin {

// What the BN card can carry in FIX mode: columns 3-8.
inline constexpr std::size_t kNameColumns = 6;

struct BoundaryCards {
    std::string text;  // the cards, each line ended by '\n'
    PlaneRing asRead;  // the points as the fields hold them
};

// The cards of one coordinate list (`code` "BX", "SY", ...), ten values a
// card; `asRead` gets the values as written. Throws BasinError when a value
// does not fit its field.
std::string coordinateCards(const char* code, const std::vector<double>& values,
                            std::vector<double>& asRead);

// The SB card with the name and the SX and SY cards of a subbasin.
BoundaryCards subbasinCards(const std::string& name, const PlaneRing& points);

// Throws BasinError when a coordinate does not fit its field.
BoundaryCards boundaryCards(const std::string& name, const std::vector<std::string>& comments,
                            const PlaneRing& points);

}  // namespace kavri::basin
