// Reduces a closed ring to at most a given number of points by repeatedly
// dropping the point whose triangle with its two neighbours has the least
// area (Visvalingam-Whyatt), the ring being cyclic.
#pragma once

#include <cstddef>

#include "basin/plane_ring.h"

namespace kavri::basin {

// A ring of at most `points` points (at least 3) in the order of the input.
PlaneRing reduceVisvalingamWhyatt(const PlaneRing& ring, std::size_t points);

}  // namespace kavri::basin
