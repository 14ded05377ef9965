// Whether a point lies inside an ellipse centred on the origin, as the
// isohyet area decides it for the first point of the boundary.
#pragma once

#include "storm/geometry/edge_screen.h"

namespace kavri {

// Inside when the point is nearer the centre than the ellipse is along the
// line through both (SEGELL from the point to the centre gives the
// ellipse's point, found or not). A point well inside or well outside the
// ellipse (by EdgeScreen's 1 %, far beyond the rounding of SEGELL's root)
// is known by the ellipse's equation alone.
bool pointInside(Vertex p, float A, float B);

// The same by SEGELL alone, whatever the point.
bool pointInsideBySegell(Vertex p, float A, float B);

}  // namespace kavri
