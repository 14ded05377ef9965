// RDHP: one HP card, the PMP depths of one standard area.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDHP: ReaD an HP card.
// Reads field 1 = area and fields 2-6 = the depths for 6, 12, 24, 48 and 72
// hours. The area must lie within 0.1 (exclusive) of one of the standard
// areas 10, 200, 1000, 5000, 10000, 20000 (44.72 is never matched), else
// ERROR 8. The depths go in order into PMPDEP(1..5, j); each must exceed the
// one before (the first must exceed 0): at the first that does not, ERROR 7
// and the rest are not stored.
void RDHP(ProgramContext& ctx, int16_t& NERR);

}  // namespace kavri
