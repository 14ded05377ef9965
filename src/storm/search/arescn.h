// The scan over storm areas at a fixed orientation.
#pragma once

#include <cstdint>

#include "records/basin_results.h"
#include "records/context.h"
#include "storm/search/average_depths.h"

namespace kavri {

// ARESCN: AREa SCaN.
// With AREAIN(1..NISO) holding the isohyet areas within the basin at the
// current ORIENT: tries the storm areas ISOARE(1..17) (25000 computed as
// 20000) with the increments of PMPINC, printing one row each, and makes
// the area of the greatest peak sum beyond BEST the selection (the earlier
// area on a tie). AVGDEP is the trial's work space; each row printed is
// added to rows.
void ARESCN(ProgramContext& ctx, float& SASEL, float& BEST, int16_t& NERR, AverageDepths& AVGDEP,
            ScanRows& rows);

}  // namespace kavri
