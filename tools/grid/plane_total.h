// A basin's 72-hour total on cells of its plane in metres, as the total
// file of kavri-basin grid holds it without a coordinate system or margin.
#pragma once

#include <optional>
#include <vector>

#include "grid/grid_frame.h"
#include "results/document.h"

namespace kavri::grid {

struct PlaneTotal {
    GridFrame frame;
    std::vector<float> total;  // inches, rows north to south
};

// Cells of `cell` metres, or of the grid command's default size (about
// 1/50 of the basin's extent). `b` must have a boundary, a storm and a
// hyetograph. Throws std::invalid_argument for a storm it cannot grid or
// a cell size that makes no grid.
PlaneTotal planeTotal(const results::Basin& b, std::optional<double> cell);

}  // namespace kavri::grid
