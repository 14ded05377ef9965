// The storm over the cells: each cell's hyetograph from its weights, the
// 72-hour total, and the share of each cell inside the basin.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "grid/cell_hyetograph.h"
#include "grid/cell_sampling.h"
#include "grid/grid_frame.h"

namespace kavri::grid {

struct GridStorm {
    GridFrame frame;
    std::size_t steps = 0;
    std::vector<float> values;  // steps × cells, time-major: depth of each interval
    std::vector<float> total;   // per cell, the sum over the storm
    std::vector<float> basinFraction;

    std::span<const float> step(std::size_t t) const {
        return std::span<const float>(values).subspan(t * frame.cells(), frame.cells());
    }
};

// Depths in inches times `scale` (25.4 for millimetres).
GridStorm gridStorm(const GridFrame& frame, const CellWeights& weights, CellHyetograph& cells,
                    double scale);

// The mean of one layer over the basin, each cell weighted by its share
// inside the basin (the cells are of equal area); 0 when no cell is.
double basinMean(const GridStorm& storm, std::span<const float> layer);

}  // namespace kavri::grid
