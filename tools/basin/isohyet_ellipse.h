// An isohyet as a closed ring: the ellipse about the storm centre with its
// major axis at the storm's orientation (degrees clockwise from north),
// sampled densely enough that the ring's area is the ellipse's to within
// a few parts in a million.
#pragma once

#include <cstddef>

#include "basin/plane_ring.h"

namespace kavri::basin {

inline constexpr std::size_t kEllipsePoints = 720;

// Counter-clockwise, in the units of the centre and the semi-axes.
PlaneRing isohyetEllipse(const PlanePoint& centre, double semiMajor, double semiMinor,
                         double orientationDegrees, std::size_t points = kEllipsePoints);

}  // namespace kavri::basin
