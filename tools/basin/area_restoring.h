// Restores the area a reduced ring lost: scales it about its centroid so
// that its area is the given one, which keeps its shape and its centroid.
#pragma once

#include "basin/plane_ring.h"

namespace kavri::basin {

// `ring` scaled to |area|; unchanged when either area is zero.
PlaneRing withArea(const PlaneRing& ring, double area);

}  // namespace kavri::basin
