// The storm grid as a netCDF-4 file following the CF-1.8 conventions:
// dimensions time, y, x; the depth of each interval, the storm's total and
// each cell's share inside the basin; time with its bounds; the grid
// mapping with its WKT; latitude and longitude of the cells' centres.
#pragma once

#include <string>

#include "grid/grid_description.h"
#include "grid/grid_storm.h"

namespace kavri::grid {

// Writes (or overwrites) `path`. Throws std::runtime_error with the
// library's reason.
void writeNetcdf(const std::string& path, const GridStorm& storm, const GridDescription& d);

}  // namespace kavri::grid
