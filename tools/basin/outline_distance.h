// The largest distance between two closed outlines (their Hausdorff
// distance), from points sampled along each outline.
#pragma once

#include "basin/plane_ring.h"

namespace kavri::basin {

// Samples every vertex and points at most `spacing` apart along every edge
// of both rings, so the result is within spacing / 2 of the exact distance.
// A spacing of 0 or less takes 1/20000 of the longer perimeter.
double outlineDistance(const PlaneRing& a, const PlaneRing& b, double spacing = 0.0);

}  // namespace kavri::basin
