// The grid's coordinates as metres of the field's plane (miles): the way
// kavri-basin grid lays a basin's cells unless told a coordinate system.
#pragma once

#include <vector>

#include "grid/cell_sampling.h"
#include "grid/grid_frame.h"

namespace kavri::grid {

inline constexpr double kMetresPerMile = 1609.344;

// Points of the plane (miles) in metres.
std::vector<GridPoint> planeMetres(const std::vector<GridPoint>& miles);

// Metres back into the plane's miles.
ToPlane metresToPlane();

}  // namespace kavri::grid
