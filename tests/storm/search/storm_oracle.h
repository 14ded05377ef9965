// An independent reckoning of the storm placement for the tests, written
// from the method's description: isohyet percentages by table and storm
// area, the orientation reduction, the basin average as a sum of frusta
// over the rows sorted by area, and the two scans with their selection.
// The isohyet areas within the basin (geometry) and the PMP increments are
// taken from their own stages; the printed lines are built with the C
// library's formatting, not the program's.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "records/records.h"

namespace kavri::test {

using Increments = std::array<float, 12>;
using Areas = std::array<float, 20>;  // 19 isohyets, then the storm area's

// The generalized tables read from a table file of the shipped layout.
void readTables(const std::string& path, GENTAB& gen);

// Orientation brought into 135..315, and the reduction factor.
float normalised(float orient);
float orientationFactor(float orient, float prefor, float sa);

// Percent of the storm-area increment at isohyet i (1..19), table m (1..4),
// for storm area sa.
float patternPercent(const GENTAB& gen, int i, int m, float sa);

struct StormDepths {
    std::array<Increments, 20> depth{};  // [row - 1][j - 1], row 20 the storm area's
    Increments average{};
    std::vector<std::pair<float, float>> decreases;  // (inner, outer) areas that shrink
};

// Depths of a storm of area sa (10..20000) with increments inc at the given
// orientation, over a basin of area basinArea with the isohyet areas within
// it; errorsBefore are the errors the basin already had.
StormDepths stormDepths(const GENTAB& gen, const Increments& inc, float sa, float orient,
                        float prefor, const Areas& areas, float basinArea, int errorsBefore = 0);

// The areas within the basin of the isohyets of the given sizes, with the
// basin turned to the orientation (the geometry stage's own routines).
Areas areasAt(const BASIN& basin, float orient, const Areas& sizes);

// The twelve increments of a storm area from the PMP stage.
Increments increments(const ProgramRecords& records, float sa);

// Fortran-style fixed field Fw.d: the value rounded half away from zero,
// right-justified, asterisks when it does not fit; d = 0 keeps the point.
std::string fixed(float value, int w, int d);

// The scan row and the isohyet row as the report prints them.
std::string scanRow(float sa, float orient, const Increments& avg, float sum);
std::string isohyetRow(char label, float area, float within, const Increments& depth);
std::string averageRow(const Increments& avg);

// The constant lines of the reports.
std::vector<std::string> scanHeading(const std::string& title, int npeak);
std::vector<std::string> stormHeading(const std::string& name, float sa, float orient, float prefor,
                                      float xsc, float ysc);

}  // namespace kavri::test
