// What the grid files say besides the values: the coordinate system, the
// times of the steps, the coordinates of the cells' centres and the run.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kavri::grid {

struct GridMapping {
    std::string name;                                    // the CF grid_mapping_name
    std::vector<std::pair<std::string, double>> values;  // its parameters
    std::string wkt;                                     // the coordinate system as WKT
    std::string coordinateUnits = "m";                   // of x and y
    bool geographic = false;                             // x, y are longitude, latitude
};

struct GridDescription {
    GridMapping mapping;
    std::string units = "in";  // of the depths: "in" or "mm"
    // The steps: start and end of each interval in `timeUnits` ("minutes
    // since ..." when the storm has a start date, "minutes" from the storm's
    // start otherwise), and a text for each (the band descriptions).
    std::string timeUnits;
    std::vector<double> stepStart;
    std::vector<double> stepEnd;
    std::vector<std::string> stepLabels;
    // Per cell (rows north to south), degrees; empty when not known.
    std::vector<double> latitude;
    std::vector<double> longitude;
    std::string title;
    std::vector<std::pair<std::string, std::string>> attributes;  // global, text
};

}  // namespace kavri::grid
