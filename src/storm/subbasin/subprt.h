// The report's subbasin section.
#pragma once

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// After the basin's hyetograph: the table of the subbasins (name, area in
// square miles, averages of the twelve 6-hour increments of the storm in
// order of size, before the multiplier, and their total), the basin's own
// row below it, then the hyetograph of each subbasin that got one, as the
// basin's is printed.
void printSubbasins(ProgramContext& ctx, const BasinResults& results);

}  // namespace kavri
