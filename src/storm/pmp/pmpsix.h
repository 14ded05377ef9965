// PMPSIX: the twelve 6-hour PMP increments for one storm area.
#pragma once

#include "records/records.h"

namespace kavri {

// PMPSIX: PMP SIX-hour increments.
// Clamps AREA to 10..20000 square miles in place and stores in
// DEPTH(ISTM, 1..12) the increments of the curve depth = A + B·ln(n + s)
// fitted to the five cumulative PMP depths at AREA (n the duration in 6-hour
// periods; the depths interpolated in PMPDEP linearly in the logarithm of the
// area). s is found by a coarse search in steps of 0.05 from -0.95, then a
// fine one in steps of 0.01 about the best coarse value; A and B come from the
// last trial evaluated. The increments of depths fitted before in the run
// come from records.pmpFits, bit for bit what a new fit would give.
void PMPSIX(ProgramRecords& records, float& AREA);

}  // namespace kavri
