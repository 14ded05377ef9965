// TMPDST: the temporal distribution of the probable maximum storm and its
// printed hyetograph.
#pragma once

#include <cstdint>
#include <span>

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// TMPDST: TeMPoral DiSTribution.
// Arranges the twelve basin-average 6-hour depths AVGDEP(1..12) (in order of
// size) of the storm of area SA in time, at the interval TINT: at 6 hours each
// goes to its period SEQ(k); at a shorter interval the depth-duration table
// of the isohyets (DEPTH, AREAIN, ISOARE, GTAB5, RATIO1) is printed, its
// basin averages give the curve that HYETO breaks down. DEPMUL scales the
// hyetograph. Then the hyetograph is printed; it, the interval and the
// depth-duration table go to results.temporal, marked distributed, for the
// driver to hand to the exporters. Calculation errors of the basin averages
// are added to NERR. A depth, average or hyetograph value that is not finite
// is ERROR 23, added to NERR: the hyetograph is then neither printed nor
// marked distributed.
void TMPDST(ProgramContext& ctx, float SA, std::span<const float> AVGDEP, int16_t& NERR,
            BasinResults& results);

}  // namespace kavri
