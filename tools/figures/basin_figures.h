// The four figures of a computed basin, each drawn from what the results
// file holds; a figure whose data the basin lacks is left out with the
// reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/results.h"
#include "figures/scene.h"
#include "figures/total_grid.h"

namespace kavri::figures {

// The basin map: boundary, placed isohyets, centre, orientation, north
// arrow and scale bar. Needs the boundary and the storm.
std::optional<Scene> mapFigure(const Basin& basin, std::string& missing);
// Incremental bars and the cumulative depth.
std::optional<Scene> hyetographFigure(const Basin& basin, std::string& missing);
// The PMP depth-area-duration curves and the HP points.
std::optional<Scene> depthAreaDurationFigure(const Basin& basin, std::string& missing);
// The peak sums of the area and orientation scans, the chosen storm marked.
std::optional<Scene> searchFigure(const Basin& basin, std::string& missing);

// The subbasins' hyetographs, a panel each on one scale. Needs a subbasin
// with a hyetograph.
std::optional<Scene> subbasinHyetographFigure(const Basin& basin, std::string& missing);

// The grid's total depth shaded, the basin over it when the grid is in
// the basin's plane. Needs a depth above 0.
std::optional<Scene> totalGridFigure(const Basin& basin, const TotalGrid& grid,
                                     std::string& missing);

struct NamedFigure {
    std::string kind;  // map, grid, hyetograph, dad, search, subbasins: the file name's end
    Scene scene;
};

// The figures the basin's data allow, in that order (the subbasins' only
// for a basin with subbasins); the reasons for the others go to `notes`.
std::vector<NamedFigure> basinFigures(const Basin& basin, std::vector<std::string>& notes);

}  // namespace kavri::figures
