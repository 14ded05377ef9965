// The printed tables of the placement search: one row per trial position.
#pragma once

#include <string_view>

#include "records/basin_results.h"
#include "records/context.h"
#include "storm/search/average_depths.h"

namespace kavri {

// After a page check for pageLines lines: two empty lines, the title after
// 43 blanks, and the column heading with NPEAK. LINES + 7.
void printScanHeading(ProgramContext& ctx, int16_t pageLines, std::string_view title);

// One trial: storm area, orientation, the twelve basin averages and their
// peak sum. LINES + 1.
void printScanRow(ProgramContext& ctx, float SA, float ORIENT, const AverageDepths& AVGDEP,
                  float peakSum);

// The same trial as a row of the basin's results.
ScanRow scanRow(float SA, float ORIENT, const AverageDepths& AVGDEP, float peakSum);

}  // namespace kavri
