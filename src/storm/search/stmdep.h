// Isohyet depths and basin averages of one storm position.
#pragma once

#include <cstdint>

#include "records/context.h"
#include "storm/search/average_depths.h"

namespace kavri {

// STMDEP: STorM DEPths.
// For storm area SA (10..20000 square miles), with DEPTH(ISTM, 1..12)
// holding its PMP increments and AREAIN(1..20) the areas of the isohyets
// within the basin (entry ISTM that of the storm-area isohyet): links the
// storm row, reduces the increments by the orientation factor (ORIENT is
// normalised in place), fills DEPTH(1..20, 1..12) with the isohyet depths
// and AVGDEP(1..12) with the basin averages, and unlinks the storm row.
// Calculation errors (ERROR 3) are counted in NERR.
void STMDEP(ProgramContext& ctx, float SA, float& ORIENT, float PREFOR, int16_t& NERR,
            AverageDepths& AVGDEP);

}  // namespace kavri
