// The cells of a grid: square cells of one size over a rectangle of the
// grid's coordinates, rows from north to south, columns from west to east.
#pragma once

#include <cstddef>
#include <vector>

namespace kavri::grid {

struct GridPoint {
    double x = 0.0;  // east
    double y = 0.0;  // north
};

struct GridFrame {
    double west = 0.0;   // left edge of the first column
    double north = 0.0;  // top edge of the first row
    double cell = 1.0;   // cell size
    std::size_t columns = 0;
    std::size_t rows = 0;

    std::size_t cells() const { return columns * rows; }
    GridPoint centre(std::size_t row, std::size_t column) const {
        return {west + (double(column) + 0.5) * cell, north - (double(row) + 0.5) * cell};
    }
};

// The frame of cells of size `cell` over the box, widened by `margin` on
// every side, its edges on whole multiples of the cell size.
GridFrame frameOver(double west, double south, double east, double north, double margin,
                    double cell);

// About 1/50 of the larger side of the box, in whole units, at least 1.
double defaultCellSize(double west, double south, double east, double north);

}  // namespace kavri::grid
