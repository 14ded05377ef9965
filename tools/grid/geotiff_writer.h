// The storm grid as GeoTIFF: one band per interval, its time in the band's
// description; or one band of the storm's total.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "grid/grid_description.h"
#include "grid/grid_frame.h"

namespace kavri::grid {

// Writes (or overwrites) `path` with one band for each layer, described by
// `labels`. Needs GDAL's drivers registered. Throws std::runtime_error with
// GDAL's reason.
void writeGeotiff(const std::string& path, const GridFrame& frame,
                  const std::vector<std::span<const float>>& layers,
                  const std::vector<std::string>& labels, const GridDescription& d);

}  // namespace kavri::grid
