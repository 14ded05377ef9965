// DDCURV: the depth-duration table of the isohyets, printed.
#pragma once

#include <span>

#include "records/context.h"
#include "storm/temporal/depth_duration.h"

namespace kavri {

// DDCURV: Depth-Duration CURVes.
// Fills DDTAB for every isohyet row 1..ISTM, the storm row linked into the
// order list at its place for storm area SA: from 6 hours on, the 6-hour
// increments DEPTH accumulated in order of size; below 6 hours, a curve
// through (0, 0) and the 6- to 24-hour depths, read at DURMIN(1..7). The
// curve of an isohyet within the storm area also passes through its 1-hour
// depth, the 6-hour depth times the ratio RATIO1 plus the addition GTAB5
// interpolated to SA in the logarithm of area; the storm row's ratio is
// interpolated between its neighbours in the logarithm of isohyet area.
// Prints the table's heading and the rows of the isohyets A..S.
void DDCURV(ProgramContext& ctx, float SA, float RATIO1, std::span<const float> DURMIN,
            DepthDurationTable& DDTAB);

}  // namespace kavri
