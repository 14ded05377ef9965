// One basin's placed storm as the grid needs it, in the plane of the
// field (miles, x east, y north), and what is made from it: the rows in the
// order of the volume rule, the field, the timing and the cells' routine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "grid/cell_hyetograph.h"
#include "grid/grid_frame.h"
#include "grid/storm_field.h"

namespace kavri::grid {

struct StormRow {
    std::string label;
    FieldIsohyet ellipse;
    std::array<double, kPeriods> increments{};  // inches, largest first
    std::optional<std::array<double, kDurations>> durations;
    bool stormArea = false;  // the storm-area row
};

struct BasinStorm {
    std::string name;
    std::vector<GridPoint> outline;  // the basin's boundary, plane miles
    double areaSquareMiles = 0.0;
    GridPoint centre;  // plane miles
    double orientationDegrees = 0.0;
    std::vector<StormRow> rows;  // A..S, then the storm-area row
    std::array<double, kPeriods> averageIncrements{};
    std::optional<std::array<double, kDurations>> averageDurations;
    float intervalMinutes = 360.0f;
    float multiplier = 1.0f;
    std::vector<float> hyetograph;  // the basin's, inches
};

// The rows in the order the basin average takes them: the standard rows by
// their order, the storm-area row before the first standard row after the
// first that is larger than the storm area (at the end when none is).
// Throws std::invalid_argument when the storm has no storm-area row.
std::vector<StormRow> volumeOrder(const std::vector<StormRow>& rows);

StormField stormField(const BasinStorm& storm);

// The basin's sequence of 6-hour periods (from its hyetograph), its
// interval and multiplier. Throws std::invalid_argument when the basin's
// hyetograph is not the one its averages give with that sequence.
StormTiming stormTiming(const BasinStorm& storm);

// The depths of the rows in the volume order, for the cells' hyetographs.
PatternDepths patternDepths(const BasinStorm& storm);

}  // namespace kavri::grid
