// Basin averages of the depth-duration table, as the 6-hour depths are
// averaged in the storm search (which calls this stage, so this stage keeps
// its own copy).
#pragma once

#include <cstdint>

#include "records/context.h"
#include "storm/temporal/depth_duration.h"

namespace kavri::temporal {

// BASAVG over the NCOL columns of TABLE (DDTAB in place of DEPTH), along the
// isohyet order list NXTISO with the storm row linked in:
// - every decrease of AREAIN along the list is ERROR 3 on the report, one
//   more in NERR;
// - with NERR not 0, when the basin has no area, or when the first isohyet
//   without rain (column 1 at most 0.0001) has no area in the basin, every
//   average is 0;
// - otherwise AVG(c) is the volume under the isohyets, the depth of S over
//   its area in the basin plus each step between neighbouring isohyets over
//   the frustum mean of their areas, divided by the basin area BAREA.
void BASAVG(ProgramContext& ctx, int16_t NCOL, const DepthDurationTable& TABLE,
            DurationAverages& AVG, int16_t& NERR);

}  // namespace kavri::temporal
