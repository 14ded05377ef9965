// PMPTAB: the PMP depth table and the increments for the standard isohyet
// areas.
#pragma once

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// PMPTAB: PMP TABles.
// Prints the PMP depths of the six card areas, derives column 2 of PMPDEP
// (44.72 square miles) from columns 1 and 3, then fills PMPINC rows 1..17
// with the 6-hour increments for ISOARE(1..17) and prints them. Advances
// LINES by the counts of the two tables (it makes no page check). Leaves
// DEPTH(ISTM, ·) holding the increments for 20000 square miles. Both tables,
// as printed, go to results.pmp.
void PMPTAB(ProgramContext& ctx, BasinResults& results);

}  // namespace kavri
