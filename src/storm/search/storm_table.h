// The printed probable maximum storm: heading, isohyet table, average row.
#pragma once

#include "records/context.h"
#include "storm/search/average_depths.h"

namespace kavri {

// Two empty lines, the title with the basin name, the storm area SA with
// ORIENT and PREFOR, the storm centre; then the table's column heading.
// LINES + 10.
void printStormHeading(ProgramContext& ctx, float SA);

// One row per standard isohyet (the storm row is not printed): letter,
// area, area within the basin and the twelve depths; then an empty line and
// the basin averages. LINES + NISO + 2.
void printIsohyetTable(ProgramContext& ctx, const AverageDepths& AVGDEP);

}  // namespace kavri
