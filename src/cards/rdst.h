// RDST: the ST card, the timing of the storm.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDST: ReaD the ST card.
// Reads TINT (field 1), RATIO1 (2), the position P of the largest 6-hour
// increment (3) and DEPMUL (4), then tests them:
// - the interval IT = TINT truncated, as one chain: IT < 5 is ERROR 13;
//   below 60 it must divide 60 (ERROR 14); above 360 is ERROR 15; otherwise
//   it must divide 360 (ERROR 16);
// - RATIO1 must lie in 0.265..0.355 (ERROR 17);
// - P truncated: 0 or less leaves SEQ; 1..4 or above 12 is ERROR 18;
//   otherwise SEQ is rebuilt around P;
// - DEPMUL <= 0 becomes 1.0.
void RDST(ProgramContext& ctx, int16_t& NERR);

}  // namespace kavri
