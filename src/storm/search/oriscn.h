// The scan over orientations at the selected storm area.
#pragma once

#include <cstdint>

#include "records/basin_results.h"
#include "records/context.h"
#include "storm/geometry/polygon_memo.h"
#include "storm/search/average_depths.h"

namespace kavri {

// What the scan updates: the best orientation ORSEL and its peak sum BEST,
// the error count NERR, the work space AVGDEP, the rows printed and the
// boundary's winding sum.
struct OriscnState {
    float& ORSEL;
    float& BEST;
    int16_t& NERR;
    AverageDepths& AVGDEP;
    ScanRows& rows;
    TurnedWinding& winding;
};

// ORISCN: ORIentation SCaN.
// At storm area SASEL (clamped to 10..20000 for the trials): tries the
// orientations 140, 150, ..., 310, then 5 degrees either side of the best so
// far, each with the basin transformed and all twenty isohyet areas
// measured again, printing one row each. An orientation whose peak sum
// beats BEST (which the area scan may have set) becomes ORSEL; a tie keeps
// the earlier. PMPINC row 18 keeps the increments of the storm area; AVGDEP
// is the trial's work space; each row printed is added to rows. winding is
// the boundary's winding sum about the storm centre, kept for all frames.
void ORISCN(ProgramContext& ctx, float SASEL, const OriscnState& state);

}  // namespace kavri
