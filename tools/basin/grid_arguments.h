// The command line of kavri-basin grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavri::basin {

enum class GridUnits { inches, millimetres };

struct GridOptions {
    std::string results;
    std::string output;              // .nc, or .tif / .tiff
    std::optional<double> cell;      // in the grid's units; default about 1/50 of the extent
    std::optional<std::string> crs;  // default: the basin's equal-area plane in metres
    std::optional<std::string> basin;
    double margin = 0.0;  // around the basin's extent, the grid's units
    GridUnits units = GridUnits::inches;
};

// Throws UsageError for a command line it cannot use.
GridOptions parseGridOptions(const std::vector<std::string>& args);

}  // namespace kavri::basin
