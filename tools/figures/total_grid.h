// The storm's total depth on a grid of square cells, as a grid file of
// kavri-basin grid holds it, and its reading (with GDAL, where this
// program was built with it), or its computing from the results file.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "figures/results.h"

namespace kavri::figures {

struct TotalGrid {
    std::size_t columns = 0;
    std::size_t rows = 0;
    double west = 0;   // of the first column, in the grid's coordinates
    double north = 0;  // of the first row
    double cellWidth = 1;
    double cellHeight = 1;
    std::vector<double> values;  // rows north to south; NaN where none
    std::string units;           // of the depths, "in" when the file says none
    std::string basinName;       // the basin it was made for, "" when not said
    std::string file;

    double at(std::size_t column, std::size_t row) const { return values[row * columns + column]; }
};

// A grid file that cannot be used; what() is the reason.
class GridError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The total of a GeoTIFF (the sum of its bands: the total file has one) or
// of a netCDF file (its total_precipitation). Throws GridError.
TotalGrid readTotalGrid(const std::string& path);

// The total computed here from the basin's storm, as kavri-basin grid
// writes its total file without --crs or --margin: cells of `cell` metres
// of the basin's plane, or of that command's default size. Throws
// GridError: "no total grid: " and the reason.
TotalGrid computedTotalGrid(const Basin& b, std::optional<double> cell);

}  // namespace kavri::figures
