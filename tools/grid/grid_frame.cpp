/*
 * Snaps a box outward to whole multiples of the cell size, so that frames of the same cell size
 * line up, and proposes a cell size for a box.
 */
#include "grid/grid_frame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kavri::grid {

namespace {

// Cells of a frame at most; a larger grid is refused rather than allocated.
constexpr double kMaxCells = 25.0e6;

}  // namespace

GridFrame frameOver(double west, double south, double east, double north, double margin,
                    double cell) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(cell > 0.0) || !std::isfinite(cell))
        throw std::invalid_argument("cell size must be positive");
    if (!(margin >= 0.0) || !std::isfinite(margin)) {
        throw std::invalid_argument("margin must not be negative");
    }
    if (!(east >= west) || !(north >= south)) throw std::invalid_argument("empty extent");
    // For x from 3 to 9 with margin 1 and cell 2, the edges are floor(2 / 2) * 2 = 2 and ceil(10 /
    // 2) * 2 = 10, which makes 4 columns.
    const double w = std::floor((west - margin) / cell) * cell;
    const double s = std::floor((south - margin) / cell) * cell;
    const double e = std::ceil((east + margin) / cell) * cell;
    const double n = std::ceil((north + margin) / cell) * cell;
    // The span is a whole number of cells but for rounding error, which round removes. The minimum
    // of 1 covers a box without extent that sits on a cell edge with no margin.
    const double columns = std::max(1.0, std::round((e - w) / cell));
    const double rows = std::max(1.0, std::round((n - s) / cell));
    // The product is tested as a double, before the counts are converted to size_t.
    if (!std::isfinite(columns * rows) || columns * rows > kMaxCells) {
        throw std::invalid_argument("the grid would have more than 25 million cells");
    }
    GridFrame frame;
    frame.west = w;
    frame.north = s + rows * cell;
    frame.cell = cell;
    frame.columns = static_cast<std::size_t>(columns);
    frame.rows = static_cast<std::size_t>(rows);
    return frame;
}

double defaultCellSize(double west, double south, double east, double north) {
    const double extent = std::max(east - west, north - south);
    // An extent of 430 gives round(8.6) = 9; one under 75 gives 1.
    return std::max(1.0, std::round(extent / 50.0));
}

}  // namespace kavri::grid
