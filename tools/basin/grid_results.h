// What the grid takes from a results file besides the placed storm: the
// run, and per basin its depth-duration table and hyetograph.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kavri::basin {

struct GridRunInfo {
    std::string programVersion;
    std::string date;
    std::string time;
    std::string input;
    std::string tablesFile;
    std::string tablesSha256;
};

struct GridTiming {
    int deck = 0;
    std::string name;  // trimmed
    // Rows of the depth-duration table by label ("A".."S", "+"), 19 each.
    std::vector<std::pair<std::string, std::array<double, 19>>> durations;
    std::optional<std::array<double, 19>> averageDurations;
    int intervalMinutes = 0;
    double multiplier = 1.0;
    std::vector<float> values;         // the hyetograph, inches
    std::optional<std::string> start;  // ISO date and time, when the storm has one
    std::vector<std::string> times;    // end of each interval, when it has a start
    std::vector<long long> minutesFromStart;
};

struct GridResults {
    GridRunInfo run;
    std::vector<GridTiming> basins;  // in the file's order, those with a hyetograph
};

// Throws BasinError when the file cannot be read.
GridResults readGridResults(const std::string& path);

}  // namespace kavri::basin
