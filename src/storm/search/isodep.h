// Depths of the isohyets from the isohyetal-pattern tables.
#pragma once

#include "records/general_tables.h"
#include "records/isohyets.h"

namespace kavri {

// ISODEP: ISOhyet DEPths.
// With DEPTH(ISTM, 1..12) holding the storm-area increments (adjusted for
// orientation) and the storm row linked for SA: DEPTH(i, j), i = 1..NISO,
// becomes the pattern percentage of isohyet i for storm area SA (GTAB
// interpolated linearly in the logarithm of storm area; table 1..3 for the
// three largest increments, table 4 for the rest) times one percent of the
// increment. For the three largest increments the storm row becomes the
// depth at the storm area itself, interpolated between its neighbouring
// isohyets in the logarithm of area; for the others it keeps the increment
// (as it does for all when the storm row is not linked).
void ISODEP(ISOHYT& iso, const GENTAB& gen, float SA);

}  // namespace kavri
