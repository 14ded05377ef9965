// The command line of kavri-figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavri::figures {

struct Arguments {
    std::string results;
    std::string outputDir = ".";
    bool svg = true;
    bool pdf = false;
    bool png = false;
    std::optional<std::string> basin;
    bool html = false;
    int pngWidth = 1600;
    // A storm total grid to show beside the map (GeoTIFF or netCDF).
    std::optional<std::string> grid;
    // Or the total computed here for each basin (--grid-cell), on cells of
    // gridCell metres of the basin's plane, none: the grid command's size.
    bool computeGrid = false;
    std::optional<double> gridCell;
    bool help = false;
    bool version = false;
};

inline constexpr int kPngWidthLeast = 100;
inline constexpr int kPngWidthMost = 10000;

// Throws std::invalid_argument with the reason for a command line it cannot use.
Arguments parseArguments(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace kavri::figures
