// The area of a closed outline in square miles, the outline turned
// counter-clockwise: the same for a basin boundary and a subbasin outline.
#pragma once

#include "records/basin.h"
#include "records/fixed_array.h"

namespace kavri {

struct OutlineMeasure {
    bool enclosesArea = false;  // false: nothing else is set
    bool reversed = false;      // the outline was clockwise
    float area = 0.0f;          // square miles
    float xcen = 0.0f;          // centroid, map units
    float ycen = 0.0f;
};

// Area and centroid of the first n points of X, Y in double precision
// (polygonArea); a clockwise outline is reversed in place; the area is the
// map area times SCALE squared.
OutlineMeasure measureOutline(Array1<float, BASIN::MAXBND>& X, Array1<float, BASIN::MAXBND>& Y,
                              int n, float SCALE);

}  // namespace kavri
