// RDSD: the SD card pair, the relative magnitude (1 = largest) of the 6-hour
// increment in each of the twelve positions.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDSD: ReaD the SD cards.
// Reads the ten fields of the first SD card and fields 1-2 of the second.
// Without a second SD card: ERROR 11 and SEQ unchanged. Otherwise for each
// position i whose magnitude k (truncated) is 1..12, SEQ(k) := i; a magnitude
// outside 1..12 is ERROR 9; when there is no ERROR 9 and a magnitude is
// repeated (so SEQ would keep stale positions), ERROR 10.
void RDSD(ProgramContext& ctx, int16_t& NERR);

}  // namespace kavri
