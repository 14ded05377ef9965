/*
 * Runs each cell's weights through the one CellHyetograph and spreads the series over time-major
 * storage, adding up the total on the way; basinMean averages a layer with the basin fractions
 * kept in the storm.
 */
#include "grid/grid_storm.h"

#include <stdexcept>

namespace kavri::grid {

GridStorm gridStorm(const GridFrame& frame, const CellWeights& weights, CellHyetograph& cells,
                    double scale) {
    if (weights.basinFraction.size() != frame.cells()) {
        throw std::invalid_argument("weights of another grid");
    }
    GridStorm storm;
    storm.frame = frame;
    storm.steps = cells.steps();
    const std::size_t n = frame.cells();
    storm.values.assign(storm.steps * n, 0.0f);
    storm.total.assign(n, 0.0f);
    storm.basinFraction.assign(weights.basinFraction.begin(), weights.basinFraction.end());
    std::vector<float> hyetograph(storm.steps);
    const float s = static_cast<float>(scale);
    for (std::size_t c = 0; c < n; ++c) {
        cells.build(weights.of(c), hyetograph);
        double total = 0.0;
        for (std::size_t t = 0; t < storm.steps; ++t) {
            const float v = hyetograph[t] * s;
            // The steps of one cell lie n values apart, which keeps each layer contiguous for
            // step(): with 100 cells, step 2 of cell 5 is values[205].
            storm.values[t * n + c] = v;
            total += v;
        }
        storm.total[c] = static_cast<float>(total);
    }
    return storm;
}

double basinMean(const GridStorm& storm, std::span<const float> layer) {
    double sum = 0.0, share = 0.0;
    for (std::size_t c = 0; c < layer.size() && c < storm.basinFraction.size(); ++c) {
        // Shares of 1 and 0.5 with depths of 2 and 4 give (2 + 2) / 1.5, about 2.67.
        sum += storm.basinFraction[c] * layer[c];
        share += storm.basinFraction[c];
    }
    return share > 0.0 ? sum / share : 0.0;
}

}  // namespace kavri::grid
