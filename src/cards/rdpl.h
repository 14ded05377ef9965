// RDPL: the PL card, the printer-plot options.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDPL: ReaD the PL card.
// IPLOT := field 1 truncated; PLTCPI := field 2 truncated, 10 when that is
// not positive; PLTLPI := field 3 truncated, 6 when that is not positive.
// (NERR counts fields that are not numbers.)
void RDPL(ProgramContext& ctx, int16_t& NERR);

}  // namespace kavri
