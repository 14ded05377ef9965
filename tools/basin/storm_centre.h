// The storm centre the cards give a basin: its centroid as kavri computes
// it from the points on the cards, or a point inside the outline when the
// centroid lies outside it, or the point the user chose; written on an SC
// card so that every basin of a deck has its own.
#pragma once

#include <string>

#include "basin/plane_ring.h"

namespace kavri::basin {

// The centroid kavri computes from the boundary points as it stores them
// (single precision, double sums), in map units.
PlanePoint cardCentroid(const PlaneRing& boundary);

// Inside the outline or on one of its edges, tested as kavri tests the
// storm centre (single precision points).
bool insideOrOn(const PlaneRing& boundary, const PlanePoint& point);

// A point well inside the outline near `near`: the middle of the stretch
// of the horizontal line through `near` inside the outline that is nearest
// to it.
PlanePoint pointInside(const PlaneRing& boundary, const PlanePoint& near);

struct CentreCard {
    std::string text;   // "SC" and two fields, ended by '\n'
    PlanePoint asRead;  // the values as the fields hold them
};

// The SC card of `centre`; a value is moved by a unit of its last decimal
// when that makes it print (to one decimal) as `centre` does. Throws
// BasinError when a value does not fit its field.
CentreCard centreCard(const PlanePoint& centre);

}  // namespace kavri::basin
