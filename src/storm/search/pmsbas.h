// The probable maximum storm of a basin: placement search, storm table and
// plot.
#pragma once

#include <cstdint>
#include <functional>

#include "records/basin_results.h"
#include "records/context.h"
#include "storm/search/average_depths.h"

namespace kavri {

// The step that follows the storm table when the basin has no error: the
// temporal distribution of the storm, given the storm area SA (clamped to
// 10..20000) and the basin averages AVGDEP(1..12), which it may use as work
// space, and what it makes goes to results. The driver supplies it; an
// empty one does nothing.
using TemporalDistribution = std::function<void(
    ProgramContext& ctx, float SA, AverageDepths& AVGDEP, int16_t& NERR, BasinResults& results)>;

// PMSBAS: Probable Maximum Storm of a BASin.
// The whole storm computation of a basin. A storm area STMARE > 0 and an
// orientation ORIENT > 0 are fixed; otherwise the area is scanned over the
// standard areas (ARESCN) and the orientation over 140..310 and then 5
// degrees either side of the best (ORISCN), starting from |ORIENT| when
// ORIENT < -0.1 and from the basin's principal axis otherwise. With SI
// cards (SISEEN) AREAIN is taken as given and nothing is scanned. Then the
// chosen storm is computed again, printed as the isohyet table and, when
// IPLOT is 2 or more, plotted (the plot is switched off again after
// printing). STMARE and ORIENT keep the chosen values (STMARE unclamped);
// DEPTH, AREAIN and PMPINC row 18 are left as computed. Calculation errors
// are counted in NERR; when there are none, TMPDST follows. The scan rows
// and the chosen storm, as printed, go to results.
void PMSBAS(ProgramContext& ctx, int16_t& NERR, BasinResults& results,
            const TemporalDistribution& TMPDST = {});

}  // namespace kavri
